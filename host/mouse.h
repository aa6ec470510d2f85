// The mouse trap: a thread that, while trapping is on, samples the pointer
// position every 20 ms into a ring that Logo code reads.
#pragma once

#include <cstdint>

#include "kernel/prims/registry.h"

// Rows of "mousetrap", "mousetrappos" and "mousetrappos?".
extern const PrimitiveTable mousePrimitives;

// A sample: y in the high 16 bits, the low 16 bits of x below.
int32_t mouseSample(int32_t x, int32_t y);

// Trapping off and the ring empty; starts the thread unless it runs.
void startMouseTrap();
// Stops the thread (it sees the request at once, or within one cycle).
void stopMouseTrap();
