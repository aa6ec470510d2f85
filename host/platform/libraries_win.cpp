// Libraries of the native-call primitives on Windows: the loader's
// module handles. A handle found already loaded is not counted again, one
// loaded here is freed at shut-down.
#include "host/platform/libraries.h"

#include <windows.h>

void* loadedLibrary(const char* name) { return reinterpret_cast<void*>(GetModuleHandleA(name)); }

void* loadLibrary(const char* name) { return reinterpret_cast<void*>(LoadLibraryA(name)); }

void* libraryEntry(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
