// The monotonic clock and sleeping, on the POSIX clock calls.
#include "host/platform/ticks.h"

#include <cerrno>
#include <ctime>

uint32_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void sleepMilliseconds(int64_t ms) {
  if (ms <= 0) return;
  timespec interval{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // A signal cuts the sleep short; the rest is slept again.
  while (nanosleep(&interval, &interval) != 0 && errno == EINTR) {
  }
}
