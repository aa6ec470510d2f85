// Shared libraries through the dynamic loader. A handle found or loaded
// here keeps its reference: a library the kernel finds already loaded is
// never closed by it, and one it loads is closed at shut-down.
#include "host/platform/libraries.h"

#include <dlfcn.h>

#include <cstring>

void* loadedLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_NOLOAD); }

void* loadLibrary(const char* name) { return dlopen(name, RTLD_NOW); }

void* libraryEntry(void* library, const char* name) { return dlsym(library, name); }

bool namesItsFolder(const char* name) { return std::strchr(name, '/') != nullptr; }
