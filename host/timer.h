// The interval primitives "timer", "resett" and "sleep".
#pragma once

#include "kernel/prims/registry.h"

// Rows of "timer", "resett" and "sleep".
extern const PrimitiveTable timerPrimitives;

// timerBase := the system tick (at start, just after the clock thread).
void resetTimerBase();
