// Service threads on the C++ library's threads (POSIX threads).
#include "host/platform/service_thread.h"

#include <new>
#include <system_error>
#include <thread>

// Keeps a std::thread on the heap behind an opaque pointer; joinServiceThread must get each
// pointer once, and joins before deleting because destroying a joinable std::thread terminates the
// process.
struct ServiceThread {
  std::thread thread;
};

ServiceThread* startServiceThread(void (*routine)()) {
  try {
    return new ServiceThread{std::thread(routine)};
  } catch (const std::system_error&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void joinServiceThread(ServiceThread* thread) {
  if (thread == nullptr) return;
  thread->thread.join();
  delete thread;
}
