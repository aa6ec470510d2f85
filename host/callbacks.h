// Native code calling Logo: the 1,024 callback thunks, the five
// "setcallback" entries and the window-procedure entry, each a real native
// function that re-enters the evaluator for the duration of one call.
#pragma once

#include <cstdint>

#include "kernel/prims/registry.h"

constexpr int kThunkSlots = 64;
constexpr int kThunkVariants = 16;
constexpr int kCallbackEntries = 5;

// Rows of "getobjectcall", "setcallback", "wndproc1addr" and "oletrace".
extern const PrimitiveTable callbackPrimitives;

// Makes the entry points (once per process) and resets what "setcallback"
// and "oletrace" set (host registration).
void resetCallbacks();

// The native addresses handed out: thunk slot * 16 + variant (taking
// variant + 1 argument words), "setcallback" entry n (n words), and the
// window-procedure entry (4 words).
void* callbackThunk(int slot, int variant);
void* callbackEntry(int n);
void* windowProcEntry();
