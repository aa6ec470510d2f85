// The states of launched Processes (their start, the end of their list and
// their end) and the forms that deal with the scheduler: "waituntil",
// "lock" and "unlock".
//
// A launched Process's stack, bottom up, while its list runs:
// [29][T_INT restoreNothing][T_CATCH][68] then the list's own entries. The
// end of the list pops the catch frame through 68; an error unwinds to it;
// both then reach 29, which ends the Process.
#include <cstdlib>

#include "kernel/eval/machine.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/kernel_params.h"

namespace {

// A false "waituntil" test is tried again no sooner than this.
constexpr uint32_t kWaitRetryMs = 20;

Process* predecessorOf(Process* p) {
  Process* before = p;
  while (before->next != p) before = before->next;
  return before;
}

void releaseFields(Process* p) {
  clearValue(&p->instructions);
  clearValue(&p->procedure);
  clearValue(&p->callWord);
  clearValue(&p->startupMessage);
  clearValue(&p->primCaller);
  clearValue(&p->primProcedure);
  clearValue(&p->stack);
}

// Stack below the frame: [saved lockFlag].
void runWithLock(int32_t flag, int32_t done) {
  popInstructionList(&reg_result);
  pushInt(kernelParams.lockFlag);
  pushMark(restoreLock);
  kernelParams.lockFlag = flag;
  pushState(done);
  runList();
}

}  // namespace

// The seed left by "launch" and "pask": the list in the stack's first
// entry, this state's continuation above it.
void stateProcessStart() {
  popValue(&currentProcess->instructions);
  pushState(S_ProcessEnd);
  pushCatch(restoreNothing);
  pushState(S_ProcessBodyDone);
  nextInstruction();
}

void stateProcessBodyDone() {
  popMark();
  popState();
}

// The message of an error that ended the Process goes with its record.
void stateProcessEnd() {
  Process* p = currentProcess;
  if (p->next == p) {  // the last Process of the ring never ends
    evaluator.evalState = S_TopPrompt;
    return;
  }
  removeKey(p->slot);
  processSlots[p->slot] = 0;
  releaseFields(p);
  Process* before = predecessorOf(p);
  before->next = p->next;
  std::free(p);
  currentProcess = before;
  refreshStackBase();
  setValue(T_NOTHING, 0, 0, &reg_result);
  switchPoint();
}

// Stack while waiting: [saved instructions][the condition list].
void stateWaitUntil() {
  popInstructionList(&reg_result);
  pushValue(&currentProcess->instructions);
  pushMoved(&reg_result);
  stateWaitRetry();
}

void stateWaitRetry() {
  currentProcess->pending = 1;  // the condition is one expression
  copyValue(stackEntry(0), &reg_result);
  pushState(S_WaitTest);
  runList();
}

void stateWaitTest() {
  Process* p = currentProcess;
  if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
  moveValue(&reg_result, &reg_cond);
  if (testBoolean()) {
    dropTop();
    popValue(&p->instructions);
    finishNoValue();
    return;
  }
  uint32_t tick = static_cast<uint32_t>(tickNow());
  p->wakeTime = static_cast<int32_t>(tick + kWaitRetryMs);
  setValue(T_NOTHING, 0, 0, &reg_result);
  clearValue(&p->instructions);
  pushState(S_WaitRetry);
  switchPoint();
}

void stateLock() { runWithLock(1, S_LockDone); }
void stateUnlock() { runWithLock(0, S_UnlockDone); }
