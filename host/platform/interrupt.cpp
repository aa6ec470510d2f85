// SIGINT sets one lock-free flag: the only thing a handler may safely do.
#include "host/platform/interrupt.h"

#include <signal.h>

namespace {

std::atomic<int32_t>* interruptFlag = nullptr;

void onInterrupt(int) {
  if (interruptFlag != nullptr) interruptFlag->store(1, std::memory_order_relaxed);
}

}  // namespace

void installInterruptHandler(std::atomic<int32_t>* flag) {
  static_assert(std::atomic<int32_t>::is_always_lock_free);
  interruptFlag = flag;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}
