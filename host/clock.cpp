// The clock thread and "wait". The thread's shared words are the tick
// (KernelParams slot 7), its stop flag, the cycle routine and the waiting
// flag, each one aligned word written whole; the thread sleeps on a
// condition while the evaluator waits for input and nothing plays.
#include "host/clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <iterator>
#include <mutex>

#include "host/channel.h"
#include "host/platform/service_thread.h"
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
std::atomic<bool> evaluatorWaiting{false};
std::atomic<bool> wakeRequested{false};
// Made once and never destroyed: the process may end while the thread
// runs or waits on them.
ServiceThread* clockThread = nullptr;
std::mutex& idleMutex = *new std::mutex;
std::condition_variable& idleChanged = *new std::condition_variable;

int32_t tickFromClock() { return static_cast<int32_t>(monotonicMilliseconds()); }

void publishTick(int32_t now) { kernelParams.currentTick.store(now, std::memory_order_relaxed); }

// Returns at once unless the evaluator waits for input; then when it runs
// again, the routine has work, or the thread must stop.
void waitWhileIdle() {
  std::unique_lock<std::mutex> lock(idleMutex);
  idleChanged.wait(lock, [] {
    return !evaluatorWaiting.load(std::memory_order_relaxed) || wakeRequested.load(std::memory_order_relaxed) ||
           stopRequested.load(std::memory_order_relaxed);
  });
  wakeRequested.store(false, std::memory_order_relaxed);
}

void clockCycle() {
  bool busy = false;
  while (!stopRequested.load(std::memory_order_relaxed)) {
    if (!busy) waitWhileIdle();
    sleepMilliseconds(kCycleMs);
    int32_t now = tickFromClock();
    publishTick(now);
    watchConsoleHangUp();
    ClockCycleRoutine routine = cycleRoutine.load(std::memory_order_relaxed);
    busy = routine != nullptr && routine(now);
  }
}

// Sets a flag that the clock thread waits on, under its mutex so that no
// wake-up is lost between the thread's test and its wait.
void setIdleFlag(std::atomic<bool>& flag, bool value) {
  {
    std::lock_guard<std::mutex> lock(idleMutex);
    flag.store(value, std::memory_order_relaxed);
  }
  idleChanged.notify_all();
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
    uint32_t tick = static_cast<uint32_t>(tickNow());
    p->wakeTime = static_cast<int32_t>(tick + ms);
  }
  setValue(T_NOTHING, 0, 0, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"wait", 1, PK_ORDINARY, primWait, nullptr, 0},
};

}  // namespace

const PrimitiveTable clockPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

// Measured on the tick, so that "timer" read around the sleep shows at
// least the time slept even where the tick moves in steps of 10 to 16 ms
// and a sleep may end between two of them.
void sleepUnlessInterrupted(uint32_t ms) {
  uint32_t start = monotonicMilliseconds();
  for (;;) {
    uint32_t elapsed = monotonicMilliseconds() - start;
    if (elapsed >= ms || interruptCutsSleep()) return;
    sleepMilliseconds(std::min(ms - elapsed, static_cast<uint32_t>(kCycleMs)));
  }
}

void idleFor(int32_t ms) { sleepUnlessInterrupted(static_cast<uint32_t>(std::max(ms, 0))); }

void startClock() {
  if (clockHeld) return;
  publishTick(tickFromClock());
  if (clockThread != nullptr) return;
  stopRequested.store(false);
  evaluatorWaiting.store(false);
  clockThread = startServiceThread(clockCycle);
}

void stopClock() {
  if (clockThread == nullptr) return;
  setIdleFlag(stopRequested, true);
  joinServiceThread(clockThread);
  clockThread = nullptr;
}

void holdClock(bool held) { clockHeld = held; }

void setClockCycleRoutine(ClockCycleRoutine routine) { cycleRoutine.store(routine); }

void setEvaluatorWaiting(bool waiting) {
  if (!waiting && !clockHeld) publishTick(tickFromClock());
  setIdleFlag(evaluatorWaiting, waiting);
}

void wakeClock() { setIdleFlag(wakeRequested, true); }
