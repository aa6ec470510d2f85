// The evaluator: one state machine that runs Logo on the current
// Process's ValueStack, with no native recursion per Logo call.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/values/value.h"

// The entries of evaluate, each a state of the machine (states.h).
enum EvalEntry : int32_t {
  // Reads the message table, runs kernelHooks.bootText, then the top-level
  // prompt loop for ever (it returns only when the console is gone and no
  // shutdown hook is installed, as in tests).
  EVAL_BOOT = 11,
  // Evaluates the list in reg_result as one expression and returns with its
  // value in reg_result.
  EVAL_LIST = 12,
  // Calls, for native code, the procedure named by reg_result of the object
  // named by reg_second, with evaluator.callbackArguments as its inputs, and returns
  // with the output in reg_result (T_NOTHING for none).
  EVAL_CALLBACK = 13,
};

// Runs the machine from an entry, one catch level deeper. EVAL_LIST and
// EVAL_CALLBACK never throw: an error that nothing inside the entry catches
// ends it with reg_result T_NOTHING, and goes on as the error of the DLL or
// OLE primitive whose native call made the callback, once that call has
// returned.
void evaluate(EvalEntry entry);

// Set to 1 by the host's interrupt handler (Ctrl-C at the console, sent as
// SIGINT); the only kernel word a signal handler writes. The evaluator takes
// it at the switch point, between two instructions: every Process is asked
// to stop, as "pstop#" asks one, the first Process included, so the running
// command line ends with "Stopped." and the prompt comes back. Reading a
// command line clears it: an interrupt belongs to the line that was running.
extern std::atomic<int32_t> interruptRequest;
// Its values: Ctrl-C; the console peer has closed the connection, so the
// kernel ends at the next instruction whatever runs; standard input has
// ended, so the kernel ends once the console is starved (the first Process
// ready, yet passed over turn after turn: it would never read the end).
constexpr int32_t kInterruptStop = 1;
constexpr int32_t kConsoleGone = 2;
constexpr int32_t kConsoleInputEnded = 3;
// Whether the pending request cuts a sleep short: Ctrl-C or the console gone.
inline bool interruptCutsSleep() {
  int32_t request = interruptRequest.load(std::memory_order_relaxed);
  return request == kInterruptStop || request == kConsoleGone;
}

struct EvaluatorState {
  // The state the machine dispatches on next (states.h).
  int32_t evalState;
  // The native argument words of a callback (EVAL_CALLBACK), first to last.
  const intptr_t* callbackArguments;
};

extern EvaluatorState evaluator;

#if LOGO_FUZZ
// Fuzzing builds only: the states the machine may still dispatch before
// evaluate gives up by throwing StepBudgetSpent (negative: no limit), so
// that an endless loop of a fuzz input ends. The throw passes every catch
// of the kernel; the fuzz harness rebuilds the kernel after it.
struct StepBudgetSpent {};
extern int64_t fuzzStepsLeft;
inline void spendFuzzStep() {
  if (fuzzStepsLeft >= 0 && fuzzStepsLeft-- == 0) throw StepBudgetSpent{};
}
#endif

// Writes the current Process's errorText and a line end through the
// printer's text writer when its signal holds an ErrorCode (not 0, not the
// continue signal 26).
void printErrorText();
