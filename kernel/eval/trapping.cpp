// Error trapping and the console: "carefully" and "unwind-protect", the
// top-level, pause and break prompt loops with their transcripts, "co" and
// "goto", and the entries by which native code re-enters the evaluator.
#include <cstring>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/machine.h"
#include "kernel/eval/procedures.h"
#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/hooks.h"
#include "kernel/prims/getters.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/kernel_params.h"

namespace {

// Whether the boot text failed: the exit code once the console is gone.
bool bootFailed = false;

void send(const char* text) {
  if (kernelHooks.channelSend != nullptr) kernelHooks.channelSend(text, std::strlen(text));
}


// Reads a line into reg_result. A failure of the reading itself (running
// out of space in a deeply nested line) is an error of the prompt loop: the
// reader's entries go and the loop prints the message. The line may use
// the reserve of Nodes, as locked code may: after "Out of Space" a command
// that gives memory back ("make", "recycle") can still be read.
bool readCommandLine(const char* line) {
  Process* p = currentProcess;
  int32_t top = stackTop();
  Restore<int32_t> reserve(kernelParams.lockFlag, 1);
  try {
    readText(line);
    return true;
  } catch (const LogoError& e) {
    while (stackTop() > top) dropTop();
    p->signal = static_cast<int16_t>(e.code);
    return false;
  }
}

// The loop shared by the three console loops, with its continuation c.
void promptLoop(int32_t c) {
  pushState(c);
  send("ok\r\n");
  const char* line = kernelHooks.channelReadLine != nullptr ? kernelHooks.channelReadLine() : nullptr;
  interruptRequest.store(0, std::memory_order_relaxed);
  if (line == nullptr) {
    endForLostConsole();
    return;
  }
  if (line[0] == '\0' || !readCommandLine(line)) {
    popState();
    return;
  }
  runProtected();
}

// A line has finished in a loop that goes on: its error, if any, is shown
// once, and the loop prompts again.
void promptAgain(int32_t c) {
  printErrorText();
  currentProcess->signal = 0;
  promptLoop(c);
}

bool takeContinue() {
  Process* p = currentProcess;
  if (p->signal != ERR_CONTINUE) return false;
  p->signal = 0;
  return true;
}

}  // namespace

// The console is gone: the kernel ends. Without a shutdown hook (a test
// harness) the current evaluate level returns instead.
void endForLostConsole() {
  if (kernelHooks.shutdown != nullptr) kernelHooks.shutdown(bootFailed ? 1 : 0);
  leaveEvaluate();
}

void printErrorText() {
  Process* p = currentProcess;
  if (!signalIsError(p->signal)) return;
  writeText(p->errorText);
  writeText("\r\n");
}

// ---- Protected runs -------------------------------------------------------

void stateCarefully() {
  popInstructionList(&reg_second);
  popInstructionList(&reg_result);
  pushMoved(&reg_second);
  pushState(S_CarefullyDone);
  runProtected();
}

void stateCarefullyDone() {
  Process* p = currentProcess;
  popValue(&reg_result);
  if (p->signal == ERR_STOP) {
    resumeError();  // a stopped Process is not rescued
    return;
  }
  // A "co" inside the first list is no error: it still ends the loop.
  if (!signalIsError(p->signal)) {
    finishNoValue();
    return;
  }
  p->signal = 0;
  if (reg_result.type != T_LIST || listExhausted(&reg_result)) {
    finishNoValue();
    return;
  }
  pushState(S_FinishListValue);
  runList();
}

void stateUnwindProtect() {
  popInstructionList(&reg_cond);
  popInstructionList(&reg_result);
  pushMoved(&reg_cond);
  pushState(S_ProtectCleanup);
  runProtected();
}

void stateProtectCleanup() {
  Process* p = currentProcess;
  popValue(&reg_result);
  pushInt(p->signal);
  p->signal = 0;
  pushState(S_ProtectDone);
  pushMoved(&p->instructions);
  if (reg_result.type == T_LIST) copyValue(&reg_result, &p->instructions);
  pushState(S_EndCommandList);
  nextInstruction();
}

void stateProtectDone() {
  Process* p = currentProcess;
  int32_t saved = popInt();
  if (saved == ERR_CONTINUE && !signalIsError(p->signal)) p->signal = ERR_CONTINUE;
  if (signalIsError(saved)) {
    p->signal = static_cast<int16_t>(saved);
    resumeError();  // the first error goes on, its message as it was
    return;
  }
  // A "co" in either list stays a request to leave a pause loop.
  if (signalIsError(p->signal)) raiseError(p->signal);
  finishNoValue();
}

// ---- Console loops --------------------------------------------------------

void stateBootDone() {
  bootFailed = signalIsError(currentProcess->signal);
  promptAgain(S_TopPrompt);
}

// A top-level line has ended: nothing runs that needs the value registers
// (its message is composed), and what they still hold would stay alive
// until they are next written.
void stateTopPrompt() {
  for (Value* r : {&reg_result, &reg_second, &reg_cond, &reg_scratch}) clearValue(r);
  promptAgain(S_TopPrompt);
}

void statePause() {
  send("paused...\r\n");
  promptLoop(S_PausePrompt);
}

void statePausePrompt() {
  if (takeContinue()) {
    finishNoValue();
    return;
  }
  promptAgain(S_PausePrompt);
}

namespace {

// A break fires once: its flag goes where the call found the definition,
// under the object's procedures or, failing those, the global ones.
void clearBreakFlag() {
  Process* p = currentProcess;
  int32_t key = storedKey(static_cast<int32_t>(contextKey(p->context)));
  if (findEntry(&p->callWord, key) == 0 && (contextObject(p->context) & OWN_NAMESPACE) == 0) key = PROP_PRIMITIVE;
  clearDefinitionFlag(&p->callWord, key, kUnbreakMask);
}

}  // namespace

void enterBreakLoop(int32_t continuation) {
  pushState(continuation);
  send("broken...\r\n");
  clearBreakFlag();
  promptLoop(S_BreakPrompt);
}

void stateBreakPrompt() {
  if (takeContinue()) {
    popState();
    return;
  }
  promptAgain(S_BreakPrompt);
}

void stateBreakThenPrimitive() {
  Process* p = currentProcess;
  p->pending &= ~kBreakBit;
  lookupDefinition(&p->callWord, &reg_result);
  if (reg_result.type == T_LIST) {
    enterProcedure();  // redefined while the loop ran
    return;
  }
  callPrimitive();
}

void stateCo() {
  currentProcess->signal = ERR_CONTINUE;
  finishNoValue();
}

void stateGoto() {
  popWord(&reg_cond);
  popBinding(&reg_result);
  setDefinitionFlag(&reg_cond, static_cast<int32_t>(reg_result.aux), kBreakBit);
  currentProcess->signal = ERR_CONTINUE;
  finishNoValue();
}

// ---- Native re-entry ------------------------------------------------------

// Stack of a callback, bottom up: [instructions][context][senderContext]
//[restore frame][74][callWord][pending][inputs]. The
// interrupted instructions are set aside so that nothing after the native
// call is taken for an infix operator on the callback's output.
void stateCallbackEntry() {
  Process* p = currentProcess;
  pushValue(&reg_second);
  Value object{0, 0, 0};
  popBinding(&object);
  toWord(&reg_result);
  pushMoved(&p->instructions);
  pushValue(&p->context);
  pushValue(&p->senderContext);
  copyValue(&p->context, &p->senderContext);
  p->context = object;
  pushMark(restoreContext);
  pushState(S_ReturnFromCallback);
  pushMoved(&p->callWord);
  pushInt(static_cast<int32_t>(p->pending));
  copyValue(&reg_result, &p->callWord);
  uint32_t n = inputCount(&reg_result) & 0xFF;
  for (uint32_t i = 0; i < n; ++i) {
    intptr_t word = evaluator.callbackArguments != nullptr ? evaluator.callbackArguments[i] : 0;
    setNumber(static_cast<double>(word), &reg_result);
    pushMoved(&reg_result);
  }
  p->pending = 0;
  invoke();
}

void stateReturnFromCallback() {
  popMark();
  popValue(&currentProcess->instructions);
  leaveEvaluate();
}

// Stack of a list entry, bottom up: [pending][59][instructions]. The list
// is one expression: pending 1 asks for a value at operator level 0.
void stateEvalListEntry() {
  Process* p = currentProcess;
  pushInt(static_cast<int32_t>(p->pending));
  p->pending = 1;
  pushState(S_ReturnFromEntry);
  runList();
}

void stateReturnFromEntry() {
  currentProcess->pending = static_cast<uint32_t>(popInt());
  leaveEvaluate();
}
