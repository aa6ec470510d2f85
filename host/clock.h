// The clock thread, which publishes the millisecond tick that the scheduler
// and "wait" read, and the interval primitives built on that tick.
#pragma once

#include <cstdint>

#include "kernel/prims/registry.h"

// Starts the clock thread unless it runs, publishing the tick at once so
// that no wake time is ever computed from a zero tick. Does nothing while
// the clock is held.
void startClock();
// Sets the thread's stop flag and waits for it to end.
void stopClock();
// Unit tests set the tick themselves: while held no thread is started.
void holdClock(bool held);

// Run by the clock thread after each tick, on that thread, with the tick
// just published: the place where the timed MIDI queue plays its due
// event. It tells whether it still has work (a queue playing): the clock
// keeps its cycle for it even while the evaluator waits for the console.
// nullptr (no routine) until the MIDI output installs one.
using ClockCycleRoutine = bool (*)(int32_t now);
void setClockCycleRoutine(ClockCycleRoutine routine);

// The evaluator blocks for console input (true) or runs again (false).
// While it waits and the cycle routine has no work, nothing reads the
// tick: the clock thread stops cycling, so an idle kernel uses no time,
// and the tick is published afresh when the evaluator runs again.
void setEvaluatorWaiting(bool waiting);
// Gives the cycle routine work: the clock cycles again even while the
// evaluator waits (call after making the work visible to the routine).
void wakeClock();

// Sleeps on the evaluator's thread ("wait" of the first Process alone,
// "sleep") in slices of a clock cycle, so that an interrupt (Ctrl-C, or
// the console gone) cuts a long sleep short.
void sleepUnlessInterrupted(uint32_t ms);
// The kernel's idle hook: the same sleep, for up to the milliseconds, while
// no Process is ready (an interrupt, or the console gone, cuts it short).
void idleFor(int32_t ms);

// Rows of "wait".
extern const PrimitiveTable clockPrimitives;
