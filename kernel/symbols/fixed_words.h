// SpecialWords: the SymbolIds of the kernel's fixed words, rewritable by
// "setspecialsym". Slot numbers are part of the kernel's interface.
#pragma once

#include <cstdint>

constexpr int kSpecialWordCount = 37;

enum SpecialSlot : int {
  SW_TRUE = 0,        // 0..3 true
  SW_FALSE = 4,       // 4..7 false
  SW_END = 8,         // 8..15 end
  SW_TO = 16,         // 16..23 to
  SW_MAKE_OBJECT = 24,
  SW_OBJECT = 25,
  SW_DEFINE = 26,
  SW_EMPTY = 27,
  SW_SYS = 28,
  SW_CORE = 29,
  SW_PRIM = 30,
  SW_DOT_PRIM = 31,
  SW_CLOSE_PAREN = 32,
  SW_OPEN_PAREN = 33,
  SW_BTRUE = 34,
  SW_BFALSE = 35,
  SW_PLAIN_END = 36,
};

extern uint32_t specialWords[kSpecialWordCount];
