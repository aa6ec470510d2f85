// The system tick and sleeping on Windows: GetTickCount wraps after 49.7
// days exactly as the kernel's 32-bit tick does.
#include "host/platform/ticks.h"

#include <windows.h>

uint32_t monotonicMilliseconds() { return GetTickCount(); }

void sleepMilliseconds(int64_t ms) {
  constexpr int64_t kLongestSleep = 0x7FFFFFFF;  // Sleep takes less than INFINITE
  while (ms > 0) {
    int64_t step = ms < kLongestSleep ? ms : kLongestSleep;
    Sleep(static_cast<DWORD>(step));
    ms -= step;
  }
}
