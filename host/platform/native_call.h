// Calls into native code and native entry points that call back. Every
// argument is a machine word; the convention is the platform's C one, or in
// the 32-bit Windows build that of the Win32 API (the callee removes its
// arguments), where a call also serves a C-convention function.
#pragma once

#include <cstdint>

constexpr int kMaxNativeArguments = 16;

// Calls fn with count argument words (0 to 16), first argument first. Its
// result is read as a C int (sign-extended) or, with wholeWord, as a whole
// machine word.
intptr_t callNativeFunction(void* fn, const intptr_t* args, int count, bool wholeWord);

// What a native entry runs: its tag and its argument words. It must not
// throw; its result goes back to the native caller as a machine word.
using NativeEntryHandler = intptr_t (*)(intptr_t tag, const intptr_t* args, int count) noexcept;

// A native function of count machine-word arguments (0 to 16) returning a
// machine word, that runs handler(tag, args, count). It lives as long as
// the process; nullptr when every entry of that count is given out (there
// are 66 of each).
void* makeNativeEntry(int count, NativeEntryHandler handler, intptr_t tag);
