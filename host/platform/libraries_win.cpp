// Libraries of the native-call primitives through the Windows loader. A
// module found already loaded is counted once more, as the dynamic loader
// of the POSIX form counts it, so the caller gives back the same
// references on both systems; one loaded here is freed at shut-down.
#include "host/platform/libraries.h"

#include <windows.h>

#include <cstring>

void* loadedLibrary(const char* name) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(0, name, &module)) return nullptr;
  return reinterpret_cast<void*>(module);
}

// A library that cannot be loaded is an error of "dllprim", never a
// message box: the kernel has no window for one.
void* loadLibrary(const char* name) {
  DWORD oldMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  HMODULE module = LoadLibraryA(name);
  SetThreadErrorMode(oldMode, nullptr);
  return reinterpret_cast<void*>(module);
}

void* libraryEntry(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

// "C:lib.dll" is relative to a drive's current folder, but says its drive.
bool namesItsFolder(const char* name) { return std::strpbrk(name, "/\\:") != nullptr; }
