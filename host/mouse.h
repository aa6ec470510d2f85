// The mouse trap: a thread that, while trapping is on, samples the pointer
// position every 20 ms into a ring that Logo code reads.
#pragma once

#include "kernel/prims/registry.h"

// Rows of "mousetrap", "mousetrappos" and "mousetrappos?".
extern const PrimitiveTable mousePrimitives;

// Trapping off and the ring empty; starts the thread unless it runs.
void startMouseTrap();
// Stops the thread (it sees the request at once, or within one cycle).
void stopMouseTrap();
