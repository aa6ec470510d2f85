// The evaluator: one state machine that runs Logo on the current
// Process's ValueStack, with no native recursion per Logo call.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// Runs the machine from an entry state: 11 (boot, never returns in normal
// operation), 12 (evaluate the list in reg_result as one expression; its
// value is left in reg_result) or 13 (call the procedure named by
// reg_result of the object named by reg_second for native code, with the
// argument words at the address held by reg_cond; the output is left in
// reg_result). Each call is one catch level deeper.
void evaluate(int entryState);

// Writes the current Process's errorText and a line end through the
// printer's text writer when its signal holds an ErrorCode.
void printErrorText();
