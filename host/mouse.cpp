// The mouse-trap thread and its ring of 256 samples, each y * 65536 plus
// the low 16 bits of x. The thread writes the slots and mouseWritePos, the
// evaluator mouseReadPos and the switch. While trapping is off the thread
// waits on a condition instead of waking every cycle, so an idle kernel
// uses no time for it.
#include "host/mouse.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>

#include "host/platform/pointer.h"
#include "host/platform/service_thread.h"
#include "kernel/prims/getters.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr int32_t kCycleMs = 20;
constexpr uint32_t kRingSize = 256;

std::atomic<int32_t> mouseRing[kRingSize];
std::atomic<uint32_t> mouseWritePos{0};
std::atomic<uint32_t> mouseReadPos{0};
std::atomic<bool> mouseTrapOn{false};
std::atomic<bool> stopRequested{false};

// Wakes the thread when trapping goes on or the thread must stop; also
// held while a sample is stored, so that emptying the ring never meets a
// half-stored sample. Like the thread, they are made once and never
// destroyed: the process may end while the thread waits on them.
std::mutex& switchMutex = *new std::mutex;
std::condition_variable& switchChanged = *new std::condition_variable;
ServiceThread* trapThread = nullptr;

uint32_t nextSlot(uint32_t i) { return (i + 1) % kRingSize; }

// Stores at mouseWritePos, then moves on unless that would reach the
// reader: a full ring keeps replacing its newest sample. The index is
// published with release so that a reader who sees it sees the slot.
void storeSample(int32_t sample) {
  std::lock_guard<std::mutex> lock(switchMutex);
  if (!mouseTrapOn.load(kRelaxed)) return;
  uint32_t w = mouseWritePos.load(kRelaxed);
  mouseRing[w].store(sample, kRelaxed);
  uint32_t next = nextSlot(w);
  if (next != mouseReadPos.load(kRelaxed)) mouseWritePos.store(next, std::memory_order_release);
}

// Blocks while trapping is off; false when the thread must stop.
bool waitForTrapping() {
  std::unique_lock<std::mutex> lock(switchMutex);
  switchChanged.wait(lock, [] { return stopRequested.load(kRelaxed) || mouseTrapOn.load(kRelaxed); });
  return !stopRequested.load(kRelaxed);
}

// One cycle's sleep, cut short when the thread must stop.
void sleepOneCycle() {
  std::unique_lock<std::mutex> lock(switchMutex);
  switchChanged.wait_for(lock, std::chrono::milliseconds(kCycleMs), [] { return stopRequested.load(kRelaxed); });
}

void trapCycle() {
  while (waitForTrapping()) {
    sleepOneCycle();
    if (!mouseTrapOn.load(kRelaxed)) continue;
    int32_t x, y;
    pointerPosition(&x, &y);
    storeSample(mouseSample(x, y));
  }
  closePointerDisplay();
}

void setTrapping(bool on) {
  {
    std::lock_guard<std::mutex> lock(switchMutex);
    if (on) {
      mouseReadPos.store(0, kRelaxed);
      mouseWritePos.store(0, kRelaxed);
    }
    mouseTrapOn.store(on, kRelaxed);
  }
  switchChanged.notify_all();
}

// "mousetrap" flag: on empties the ring.
void primMousetrap() {
  setTrapping(popBoolean() != 0);
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// "mousetrappos": the sample at mouseReadPos, moving on while unread ones
// are left (with none left, the slot about to be written next).
void primMousetrappos() {
  uint32_t r = mouseReadPos.load(kRelaxed);
  bool more = r != mouseWritePos.load(std::memory_order_acquire);
  setNumber(mouseRing[r].load(kRelaxed), &reg_result);
  if (more) mouseReadPos.store(nextSlot(r), kRelaxed);
}

// "mousetrappos?": true when no unread sample is left.
void primMousetrapposP() {
  bool empty = mouseReadPos.load(kRelaxed) == mouseWritePos.load(kRelaxed);
  setValue(T_BOOLEAN, 0, empty ? 1 : 0, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"mousetrap", 1, PK_ORDINARY, primMousetrap, nullptr, 0},
    {"mousetrappos", 0, PK_ORDINARY, primMousetrappos, nullptr, 0},
    {"mousetrappos?", 0, PK_ORDINARY, primMousetrapposP, nullptr, 0},
};

}  // namespace

const PrimitiveTable mousePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

int32_t mouseSample(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(y) << 16 | (static_cast<uint32_t>(x) & 0xFFFF));
}

void startMouseTrap() {
  setTrapping(false);
  mouseReadPos.store(0, kRelaxed);
  mouseWritePos.store(0, kRelaxed);
  if (trapThread != nullptr) return;
  stopRequested.store(false, kRelaxed);
  trapThread = startServiceThread(trapCycle);
}

void stopMouseTrap() {
  if (trapThread == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(switchMutex);
    stopRequested.store(true, kRelaxed);
  }
  switchChanged.notify_all();
  joinServiceThread(trapThread);
  trapThread = nullptr;
}
