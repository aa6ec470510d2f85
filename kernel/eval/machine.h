// The inside of the evaluator: the state variable, the named steps every
// state ends with, and the handler of each state. Shared by the files of
// kernel/eval that implement states; nothing outside the evaluator
// includes it.
#pragma once

#include <cstdint>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/eval/states.h"
#include "kernel/values/arena.h"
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
// The scheduler's half of the switch point: the next ready Process (the
// current one when no other is due) becomes current.
void giveTurn();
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
// Begins the next round of the "repeat" whose continuation is on top of
// the stack, leaving it there; false when none is or its count is spent.
bool nextRepeatRound();
void invoke();
void callPrimitive();
void finishWithValue();
void finishNoValue();
void valueReady();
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
