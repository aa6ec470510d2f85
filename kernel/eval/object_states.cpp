// The forms that run a list in another context: "ask" and ".ask", "askl",
// "core-core" and ".prim". Each saves what it changes below a restore
// frame, so that the end of its list, "stop", "output" and errors all put
// the outer context (and lock) back through the frame's routine.
//
// The object is found before anything is changed: a name that names no
// object leaves the Process's context and sender as they were.
#include "kernel/eval/machine.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/values/kernel_params.h"

namespace {

// The context of the object named by reg_second (ErrorCode 10 when it
// names none).
Value contextOfNamed() {
  Value context{0, 0, 0};
  pushValue(&reg_second);
  popBinding(&context);
  return context;
}

// Stack below the frame, bottom up: [context][senderContext].
void enterContext(const Value& context, const Value& sender) {
  Process* p = currentProcess;
  pushValue(&p->context);
  pushValue(&p->senderContext);
  p->senderContext = sender;
  p->context = context;
}

void runWithin(RestoreRoutine routine, int32_t done) {
  pushMark(routine);
  pushState(done);
  runList();
}

void saveLock() { pushInt(kernelParams.lockFlag); }

}  // namespace

// "ask" object list: an empty object asks nobody and does nothing.
void stateAsk() {
  popInstructionList(&reg_result);
  popValue(&reg_second);
  if (isEmptyValue(&reg_second)) {
    finishNoValue();
    return;
  }
  toWord(&reg_second);
  restorePending();
  Value context = contextOfNamed();
  enterContext(context, currentProcess->context);
  runWithin(restoreContext, S_AskDone);
}

// "askl" object list: "ask" with the Process switches and the stop check
// held off while the list runs. Stack: [lockFlag][context][senderContext]
// [restore frame].
void stateAskl() {
  popInstructionList(&reg_result);
  popWord(&reg_second);
  restorePending();
  Value context = contextOfNamed();
  saveLock();
  enterContext(context, currentProcess->context);
  kernelParams.lockFlag = 1;
  runWithin(restoreContextAndLock, S_AsklDone);
}

// "core-core" object list: runs in the namespace the object shares with
// its clones, whose owner's variables are those of the procedure key; no
// object is the sender.
void stateCoreCore() {
  popInstructionList(&reg_result);
  popBinding(&reg_cond);
  restorePending();
  uint32_t k = contextKey(reg_cond);
  enterContext(Value{T_NUMBER, k, k}, Value{T_NUMBER, 0, 0});
  runWithin(restoreContext, S_CoreDone);
}

// ".prim" list: runs in "sys" without Process switches or stop checks, and
// errors inside it are told in the name of the running procedure and of
// its caller. Stack: [lockFlag][context][senderContext][primProcedure]
// [primCaller][restore frame].
void stateDotPrim() {
  Process* p = currentProcess;
  popList(&reg_result);
  restorePending();
  saveLock();
  enterContext(sysContext, p->context);
  pushMoved(&p->primProcedure);
  pushMoved(&p->primCaller);
  copyValue(&p->procedure, &p->primProcedure);
  // The caller's name is the procedure saved in the nearest frame, just
  // below its T_FRAME; at top level there is none.
  int32_t top = procedureFrameTop();
  if (top > 0) copyValue(frameBelow(top).savedProcedure(), &p->primCaller);
  kernelParams.lockFlag = 1;
  runWithin(restorePrimState, S_PrimDone);
}
