// The clock thread and "wait". The thread's only shared words are the
// tick (KernelParams slot 7), its stop flag and the cycle routine, each one
// aligned word written whole.
#include "host/clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <thread>

#include "host/platform/ticks.h"
#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/values/kernel_params.h"

namespace {

constexpr int32_t kCycleMs = 20;
// The longest "wait", in tenths of a second: its milliseconds stay below
// 2^31, so the wake time still compares by the signed difference.
constexpr double kLongestWait = 21474836;

bool clockHeld = false;
std::atomic<bool> stopRequested{false};
std::atomic<ClockCycleRoutine> cycleRoutine{nullptr};
// Made once and never destroyed: the process may end while it runs.
std::thread* clockThread = nullptr;

int32_t tickFromClock() { return static_cast<int32_t>(monotonicMilliseconds()); }

void publishTick(int32_t now) { kernelParams.currentTick.store(now, std::memory_order_relaxed); }

void clockCycle() {
  while (!stopRequested.load(std::memory_order_relaxed)) {
    sleepMilliseconds(kCycleMs);
    int32_t now = tickFromClock();
    publishTick(now);
    if (ClockCycleRoutine routine = cycleRoutine.load(std::memory_order_relaxed)) routine(now);
  }
}

// The first Process alone sleeps in slices of a clock cycle, so that an
// interrupt (Ctrl-C) cuts a long wait short.
void sleepUnlessInterrupted(uint32_t ms) {
  while (ms > 0 && interruptRequest.load(std::memory_order_relaxed) == 0) {
    uint32_t slice = std::min(ms, static_cast<uint32_t>(kCycleMs));
    sleepMilliseconds(slice);
    ms -= slice;
  }
}

// "wait" tenths: the first Process alone sleeps; any other Process is
// given no turn before the tick has passed its wake time.
void primWait() {
  double n = popNumber();
  if (!(n >= 0 && n <= kLongestWait)) rejectInput(&reg_result);
  auto ms = static_cast<uint32_t>(std::trunc(n * 100));
  Process* p = currentProcess;
  if (p->id == 0 && p->next == p) {
    sleepUnlessInterrupted(ms);
  } else {
    uint32_t tick = static_cast<uint32_t>(kernelParams.currentTick.load(std::memory_order_relaxed));
    p->wakeTime = static_cast<int32_t>(tick + ms);
  }
  setValue(T_NOTHING, 0, 0, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"wait", 1, PK_ORDINARY, primWait, nullptr, 0},
};

}  // namespace

const PrimitiveTable clockPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void startClock() {
  if (clockHeld) return;
  publishTick(tickFromClock());
  if (clockThread != nullptr) return;
  stopRequested.store(false);
  clockThread = new std::thread(clockCycle);
}

void stopClock() {
  if (clockThread == nullptr) return;
  stopRequested.store(true);
  clockThread->join();
  delete clockThread;
  clockThread = nullptr;
}

void holdClock(bool held) { clockHeld = held; }

void setClockCycleRoutine(ClockCycleRoutine routine) { cycleRoutine.store(routine); }
