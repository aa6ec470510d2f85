// Ctrl-C and Ctrl-Break of the console on Windows set one lock-free flag;
// the handler runs on a thread of its own, so it does nothing else.
#include "host/platform/interrupt.h"

#include <windows.h>

namespace {

std::atomic<int32_t>* interruptFlag = nullptr;

BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (interruptFlag != nullptr) interruptFlag->store(1, std::memory_order_relaxed);
  return TRUE;
}

}  // namespace

void installInterruptHandler(std::atomic<int32_t>* flag) {
  static_assert(std::atomic<int32_t>::is_always_lock_free);
  interruptFlag = flag;
  SetConsoleCtrlHandler(onConsoleControl, TRUE);
}
