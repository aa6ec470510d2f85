// State of the number primitives that lives outside a single call: the
// pseudo-random generator's seeds.
#pragma once

#include <cstdint>

// The calendar time in seconds taken by the evaluator's boot state, which
// also sets both running seeds to it; "rerandom" returns to it.
extern uint32_t bootSeed;
// The two multiplicative congruential generators whose sum "random" uses.
extern uint32_t randomState1;
extern uint32_t randomState2;
