// Shared libraries of the native-call primitives: finding one already in
// the process, loading one, and finding an entry in it.
#pragma once

// The handle of a library already in the process under that name or path,
// with a reference of its own taken (closeNativeLibrary gives it back);
// nullptr when it is not loaded.
void* loadedLibrary(const char* name);
// Loads the library (a path, or a name for the system's normal search);
// nullptr when it cannot be loaded.
void* loadLibrary(const char* name);
// The address of the named entry of the library; nullptr when it has none.
void* libraryEntry(void* library, const char* name);
// Whether a library name says its folder (and is then not searched for).
bool namesItsFolder(const char* name);
