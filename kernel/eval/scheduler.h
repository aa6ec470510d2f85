// Scheduling, as the process primitives reach it: starting a Process. The
// switch point is declared with the evaluator's steps (machine.h).
#pragma once

#include "kernel/eval/process.h"

// A new Process in the context (its sender context as given), due now, that
// runs the list in reg_result (taken, reg_result then holds nothing) from
// its start state, placed right after the current Process in the ring.
// With `ownBindings` it starts with copies of the current Process's own
// bindings. Raises ErrorCode 20 when all slots are taken.
Process* startProcess(const Value& context, const Value& sender, bool ownBindings);
