// KernelParams: the one table of kernel-wide 32-bit parameters and flags.
// The slot order is fixed; unnamed slots are kept so the numbering holds.
#pragma once

#include <atomic>
#include <cstdint>

struct KernelParams {
  int32_t slot0;
  int32_t slot1;
  int32_t slot2;
  uint32_t arenaTop;   // 3: arena offset just above the last block
  uint32_t arenaFree;  // 4: bytes above arenaTop
  int32_t definitionKey;  // 5: key under which definitions are stored
  int32_t nextProcessId;  // 6
  std::atomic<int32_t> currentTick;  // 7: written by the clock thread
  int32_t turnDelay;  // 8
  int32_t slot9;
  int32_t slot10;
  int32_t slot11;
  int32_t slot12;
  int32_t lockFlag;       // 13
  int32_t schedulerHeld;  // 14
  int32_t slot15;
};
static_assert(sizeof(std::atomic<int32_t>) == 4, "each slot is one 32-bit word");

extern KernelParams kernelParams;

// The tick the clock thread last published (milliseconds).
inline int32_t tickNow() { return kernelParams.currentTick.load(std::memory_order_relaxed); }
