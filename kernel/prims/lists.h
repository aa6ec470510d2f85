// Helpers shared by the list and word primitives: handler-owned values,
// item counts and access to inputs that lie on the ValueStack.
#pragma once

#include <cstdint>

#include "kernel/values/arena.h"
#include "kernel/values/value.h"

// A Value owned by one handler frame. It holds its reference across
// allocations like any counted Value, and gives it back however the
// handler is left, an error included.
struct HeldValue {
  Value v{0, 0, 0};
  HeldValue() = default;
  ~HeldValue() { clearValue(&v); }
  HeldValue(const HeldValue&) = delete;
  HeldValue& operator=(const HeldValue&) = delete;
};

// Items of a list from its cursor, counted in 32 bits so that long
// vectors never wrap into negative counts.
inline int32_t itemsLeft(const Value* list) {
  if (list->type != T_LIST) return 0;
  return nodeTable[list->data].length - static_cast<int32_t>(list->aux);
}

// Item k (from 0, counted from the cursor) of a list. Valid until the
// next allocation.
inline Value* itemAt(const Value* list, int32_t k) {
  return nodeSlots(list->data) + list->aux + static_cast<uint32_t>(k);
}

// T_NUMBER, T_BOOLEAN, T_QUOTED, T_DOTS, T_WORD and T_STRING.
inline bool isWordLike(uint32_t type) { return type >= T_NUMBER && type <= T_STRING; }

// An n-ary call passes its input count; -1 stands for the default 2.
inline int32_t naryInputs(int32_t count) { return count < 0 ? 2 : count; }

// Pops the n inputs of an n-ary call, releasing them.
void dropInputs(int32_t n);
