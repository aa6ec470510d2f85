// The inside of the evaluator: the state variable, the named steps every
// state ends with, and the handler of each state. Shared by the files of
// kernel/eval that implement states; nothing outside the evaluator
// includes it.
#pragma once

#include <cstdint>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/eval/states.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/arena.h"
#include "kernel/values/kernel_params.h"
#include "kernel/values/value.h"

// evaluator.evalState (evaluator.h) is the state the machine dispatches
// on next. Every step below ends by setting it (directly or through
// another step); the loop of evaluate runs the handler of whatever state
// it then holds.

// A bit of Process::pending beside the input count, the trace and the
// break bits (process.h): set while a procedure entered by a tail call
// waits for its body to start.
constexpr uint32_t kTailCallBit = 0x2000;

// ---- Transitions: what every state ends with ----------------------------
inline void pushState(int32_t state) { pushInt(state); }
inline void popState() {
  if (watchedVector.cursor <= stackBase()) [[unlikely]] {
    evaluator.evalState = S_TopPrompt;  // nothing left to continue: back to the console
    return;
  }
  evaluator.evalState = popInt();
}
void evalNext();
void nextInstruction();
void switchPoint();
// Turns handed out since the first Process last had one (scheduler.cpp).
extern uint32_t turnsSinceFirst;
// The round of the ring that giveTurn takes unless the first Process is
// alone and ready.
void takeRound();
// The scheduler's half of the switch point: the next ready Process (the
// current one when no other is due) becomes current. The first Process
// alone and ready is the common case, taken inline: the round would find
// it first, and its turn gets no delay.
inline void giveTurn() {
  if ((kernelParams.lockFlag | kernelParams.schedulerHeld) != 0) return;
  Process* p = currentProcess;
  if (p->next == p && (p->id | p->paused) == 0) [[likely]] {
    int32_t now = tickNow();
    // Ticks wrap: the wake time is reached when the difference is not
    // negative.
    int32_t past = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(p->wakeTime));
    if (past >= 0 || p->signal == ERR_STOP) {
      turnsSinceFirst = 0;
      p->wakeTime = now;
      return;
    }
  }
  takeRound();
}
// Marks every Process as asked to stop when an interrupt (Ctrl-C) is
// pending; true when one was.
bool takeInterrupt();
// The console is gone (kConsoleGone), or its input has ended and the first
// Process is starved (kConsoleInputEnded): the kernel ends as it does when
// the prompt finds the console gone.
void watchLostConsole(int32_t request);
void endForLostConsole();
// Runs reg_result's list as commands or, when pending's low byte is set,
// as one expression.
void runList();
// Runs reg_result's list as commands under a catch frame.
void runProtected();
void collectInputs();
// Runs the primitive command at the cursor natively when it is one (see
// evaluator.cpp); false when the instruction takes the full road.
bool nativeInstruction();
void invoke();
void callPrimitive();
void finishWithValue();
void finishNoValue();
void valueReady();
// valueReady, inline for the calls that finish with a value: outside an
// object with its own namespace no word is infix (infixOperatorEntry).
inline void handValueOn() {
  if ((contextObject(currentProcess->context) & OWN_NAMESPACE) == 0) [[likely]] {
    popState();
    return;
  }
  valueReady();
}
// pending := the low 16 bits of the caller's saved pending (on top).
void restorePending();
// Continues an error that a construct has let go on: unwinds to the next
// catch frame and dispatches on its continuation.
void resumeError();
// Leaves the innermost evaluate after its entry state has finished.
void leaveEvaluate();

inline bool listExhausted(const Value* list) {
  if (list->type != T_LIST) return true;
  return static_cast<int32_t>(list->aux) >= nodeTable[list->data].length;
}

// nextElement for the instructions being run, inline: every token of a
// running list passes through here. Anything but a list with items left
// takes nextElement itself.
inline void takeToken(Value* list, Value* dst) {
  if (list->type != T_LIST) [[unlikely]] {
    nextElement(list, dst);
    return;
  }
  int32_t length = nodeTable[list->data].length;
  if (static_cast<int32_t>(list->aux) >= length) [[unlikely]] {
    nextElement(list, dst);
    return;
  }
  copyValue(nodeSlots(list->data) + list->aux, dst);
  if (static_cast<int32_t>(++list->aux) >= length) clearValue(list);
}
// The round RepeatStep (control.cpp) would begin when the list has run
// out and the repeat's continuation is on top, with that continuation left
// in place; false when another continuation is on top or the count is
// spent. Below the continuation: [instructions][list][count].
inline bool nextRepeatRound() {
  Value* top = watchedVector.cursor;
  if (top - stackBase() < 4 || top[-1].data != S_RepeatStep || top[-4].data == 0) return false;
  --top[-4].data;
  copyValue(&top[-3], &currentProcess->instructions);
  return true;
}

// True when the Process's signal holds an ErrorCode (not 0, not 26).
bool signalIsError(int32_t signal);

// ---- Procedures (procedures.cpp) ----------------------------------------
// Enters the user procedure whose definition is in reg_result.
void enterProcedure();

// ---- Trapping (trapping.cpp) ---------------------------------------------
// Pushes the continuation and runs the break loop for callWord.
void enterBreakLoop(int32_t continuation);
// A DLL or OLE call returned: an error that ended a callback inside it
// goes on here, with its texts as they were composed.
void raisePendingReentryError();

// ---- State handlers -----------------------------------------------------
#define LOGO_STATE_DECLARE(number, label, handler) void handler();
LOGO_STATES(LOGO_STATE_DECLARE)
#undef LOGO_STATE_DECLARE
