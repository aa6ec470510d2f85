// What the entry records about the process, the boot folder and search
// path, the host's registration routine and the kernel's shut-down.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/prims/registry.h"
#include "kernel/values/value.h"

constexpr int kNativeLibrarySlots = 32;

// The program's own module handle and the four start arguments: the
// module handle, 0, the address of the command line after the program
// name and the show state (commandLineAfterProgram, startShowState).
extern void* mainInstance;
extern intptr_t mainArgs[4];
// The folder of the executable (or the one given with --boot), absolute
// and ending with its folder separator; fixed during start-up.
extern std::string bootPrefix;
// Libraries loaded for DLL primitives, packed from slot 0; freed at
// shut-down up to the first empty slot.
extern void* nativeLibraries[kNativeLibrarySlots];
// The list "wndproc1 0 0 0 0", read once at start for "wndproc1addr".
extern Value wndproc1Template;

// The instruction line the first Process runs at boot; installHostHooks
// hands it to the kernel as kernelHooks.bootText.
extern const char* bootText;

// Rows of "bootprefix", "setprefix", "chdir", ".quit" and "speakDBCS".
extern const PrimitiveTable startupPrimitives;

// Entry: records the start arguments.
void recordStartArguments(int argc, char** argv);
// The boot folder given on the command line, used instead of the
// executable's (nullptr: the executable's again); false when the folder
// does not exist.
bool setBootFolder(const char* folder);

// Host registration: boot folder, search path, then the host primitives
// in their order; then the OLE primitives.
void registerHostPrimitives();
void registerOlePrimitives();
