// Calls into native code and native entry points that call back, through
// the platform's C calling convention. Every argument is a machine word.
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
// the process; nullptr when the system gives no executable memory.
void* makeNativeEntry(int count, NativeEntryHandler handler, intptr_t tag);
