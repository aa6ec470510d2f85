// The control forms: running, choosing and repeating lists, and the forms
// that bind names from a control list ("let", "dotimes", "dolist"). Each
// keeps its counters, lists and saved instructions on the ValueStack, so a
// Process switch between two instructions of a body leaves them intact.
#include "kernel/eval/machine.h"
#include "kernel/eval/procedures.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/raise.h"
#include "kernel/values/arena.h"

namespace {

bool isEmptyList(const Value* v) { return v->type != T_LIST || listExhausted(v); }

// Runs the chosen list of "run", "ifelse", "dispatch" and "selectq" (in
// reg_result) as the caller's expression or as commands.
void runChosen() {
  restorePending();
  if (isEmptyList(&reg_result)) {
    finishNoValue();
    return;
  }
  pushState(S_FinishListValue);
  runList();
}

// An element chosen by "dispatch" or "selectq" that is not a list is read
// into one, as "run" reads a word.
void chosenAsList() {
  if (reg_result.type == T_LIST || reg_result.type == T_EMPTY) return;
  pushMoved(&reg_result);
  popInstructionList(&reg_result);
}

// Starts a name-value pair: saves pending and the instructions, takes the
// name and evaluates the value that follows it; the control list is in
// reg_cond.
void readPair() {
  Process* p = currentProcess;
  pushInt(static_cast<int32_t>(p->pending));
  pushMoved(&p->instructions);
  copyValue(&reg_cond, &p->instructions);
  nextElement(&p->instructions, &reg_scratch);
  pushMoved(&reg_scratch);
  if (listExhausted(&p->instructions)) raiseError(ERR_DOES_NOT_LIKE_COND);
  p->pending = 1;
  pushState(S_PairValue);
  evalNext();
}

void letNextPair() {
  if (isEmptyList(&reg_cond)) {
    finishNoValue();
    return;
  }
  pushState(S_LetStep);
  readPair();
}

// Both loops put [instructions][old value][name] on the stack; the name is
// in reg_result and its value in reg_second.
void saveLoopVariable() {
  if (!isEmptyList(&reg_cond)) raiseError(ERR_DOES_NOT_LIKE_COND);
  pushValue(&currentProcess->instructions);
  pushValue(bindingCell(&reg_result));
  pushValue(&reg_result);
}

void runLoopBody(int32_t bodyDepth, int32_t continuation) {
  copyValue(stackEntry(bodyDepth), &currentProcess->instructions);
  pushState(continuation);
  nextInstruction();
}

// Stack of "dotimes", top down: [mark][routine][counter][limit][name][old
// value][instructions][body].
void dotimesStep() {
  int32_t counter = static_cast<int32_t>(stackEntry(2)->data);
  if (counter == static_cast<int32_t>(stackEntry(3)->data)) {
    popMark();
    finishNoValue();
    return;
  }
  Value name = *stackEntry(4);
  setNumber(counter, bindingCell(&name));
  runLoopBody(7, S_DotimesStep);
}

}  // namespace

void stateRun() {
  popInstructionList(&reg_result);
  runChosen();
}

void stateIf() {
  popInstructionList(&reg_result);
  if (popBoolean() == 0) {
    finishNoValue();
    return;
  }
  pushState(S_FinishValue);
  runList();
}

void stateIfElse() {
  popInstructionList(&reg_second);
  popInstructionList(&reg_result);
  if (popBoolean() == 0) moveValue(&reg_second, &reg_result);
  runChosen();
}

// Stack of "repeat", top down: [instructions][list][count]; RepeatStep
// goes above them between rounds (nextRepeatRound in machine.h takes a
// round with it in place).
void stateRepeat() {
  popInstructionList(&reg_second);
  int32_t count = popIntegerInRange(0, 2147483647.0);
  if (isEmptyList(&reg_second)) {
    finishNoValue();
    return;
  }
  pushInt(count);
  pushMoved(&reg_second);
  pushValue(&currentProcess->instructions);
  stateRepeatStep();
}

void stateRepeatStep() {
  Process* p = currentProcess;
  Value* count = stackEntry(2);
  if (count->data == 0) {
    popValue(&p->instructions);
    dropTop();
    dropTop();
    finishNoValue();
    return;
  }
  --count->data;
  copyValue(stackEntry(1), &p->instructions);
  pushState(S_RepeatStep);
  nextInstruction();
}

void stateLoop() {
  popInstructionList(&reg_result);
  pushMoved(&reg_result);
  stateLoopStep();
}

void stateLoopStep() { runLoopBody(0, S_LoopStep); }

void statePairValue() {
  Process* p = currentProcess;
  if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
  moveValue(&p->instructions, &reg_cond);
  moveValue(&reg_result, &reg_second);
  popWord(&reg_result);
  popValue(&p->instructions);
  p->pending = static_cast<uint32_t>(popInt());
  popState();
}

void stateLet() {
  if (currentProcess->procedure.type == T_EMPTY) raiseError(ERR_ONLY_IN_PROC);
  popInstructionList(&reg_cond);
  letNextPair();
}

void stateLetStep() {
  bindLocal(&reg_result, &reg_second);
  letNextPair();
}

void stateDotimes() {
  popLoopSpec();
  pushMoved(&reg_result);
  pushState(S_DotimesStart);
  readPair();
}

void stateDotimesStart() {
  saveLoopVariable();
  pushMoved(&reg_second);
  int32_t limit = popIntegerInRange(0, 2147483647.0);
  pushInt(limit);
  pushInt(0);
  pushMark(endDotimes);
  dotimesStep();
}

void stateDotimesStep() {
  ++stackEntry(2)->data;
  dotimesStep();
}

void stateDolist() {
  popLoopSpec();
  pushMoved(&reg_result);
  pushState(S_DolistStart);
  readPair();
}

// Stack of "dolist", top down: [mark][routine][remaining list][name][old
// value][instructions][body].
void stateDolistStart() {
  saveLoopVariable();
  pushMoved(&reg_second);
  popList(&reg_second);
  pushMoved(&reg_second);
  pushMark(endDolist);
  stateDolistStep();
}

void stateDolistStep() {
  if (listExhausted(stackEntry(2))) {
    popMark();
    finishNoValue();
    return;
  }
  Value name = *stackEntry(3);
  Value* cell = bindingCell(&name);
  nextElement(stackEntry(2), cell);
  runLoopBody(6, S_DolistStep);
}

void stateDispatch() {
  popInstructionList(&reg_second);
  int32_t index = popIntegerInRange(0, 65535.0);
  if (remainingCount(&reg_second) <= index) raiseError(ERR_ITEM_NOT_FOUND);
  copyValue(listItem(&reg_second, reg_second.aux + static_cast<uint32_t>(index)), &reg_result);
  chosenAsList();
  runChosen();
}

void stateSelectq() {
  popInstructionList(&reg_second);
  popValue(&reg_cond);
  while (!isEmptyList(&reg_second)) {
    nextElement(&reg_second, &reg_result);
    if (!valuesEqual(&reg_result, &reg_cond)) continue;
    nextElement(&reg_second, &reg_result);
    chosenAsList();
    runChosen();
    return;
  }
  finishNoValue();
}
