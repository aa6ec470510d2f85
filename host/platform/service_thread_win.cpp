// Service threads on Windows: CreateThread with the default stack, joined
// by waiting on the thread's handle.
#include "host/platform/service_thread.h"

#include <windows.h>

struct ServiceThread {
  HANDLE handle;
};

namespace {

DWORD WINAPI runRoutine(LPVOID routine) {
  reinterpret_cast<void (*)()>(routine)();
  return 0;
}

}  // namespace

ServiceThread* startServiceThread(void (*routine)()) {
  HANDLE handle = CreateThread(nullptr, 0, runRoutine, reinterpret_cast<LPVOID>(routine), 0, nullptr);
  if (handle == nullptr) return nullptr;
  return new ServiceThread{handle};
}

void joinServiceThread(ServiceThread* thread) {
  if (thread == nullptr) return;
  WaitForSingleObject(thread->handle, INFINITE);
  CloseHandle(thread->handle);
  delete thread;
}
