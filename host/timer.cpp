// "timer" counts tenths of a second from timerBase, a 32-bit system tick
// that start-up and "resett" set; "sleep" stops the evaluator's thread.
// Only the evaluator touches timerBase.
#include "host/timer.h"

#include <cstdint>
#include <iterator>

#include "host/clock.h"
#include "host/platform/ticks.h"
#include "kernel/prims/getters.h"

namespace {

uint32_t timerBase = 0;

// "timer": an unsigned division, so the count survives the tick's wrap.
void primTimer() { setNumber((monotonicMilliseconds() - timerBase) / 100u, &reg_result); }

// "resett"
void primResett() {
  resetTimerBase();
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// "sleep" milliseconds: the whole kernel stops, until an interrupt at
// most. A negative interval is refused rather than taken as a wait
// without end.
void primSleep() {
  int32_t ms = popInteger();
  if (ms < 0) rejectInput(&reg_result);
  sleepUnlessInterrupted(static_cast<uint32_t>(ms));
  setValue(T_NOTHING, 0, 0, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"timer", 0, PK_ORDINARY, primTimer, nullptr, 0},
    {"resett", 0, PK_ORDINARY, primResett, nullptr, 0},
    {"sleep", 1, PK_ORDINARY, primSleep, nullptr, 0},
};

}  // namespace

const PrimitiveTable timerPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void resetTimerBase() { timerBase = monotonicMilliseconds(); }
