// Reading a list from its cursor: the count of its items and their
// addresses, and which types read as words.
#pragma once

#include <cstdint>

#include "kernel/values/arena.h"
#include "kernel/values/value.h"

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
// The types whose text is their spelling as it stands.
inline bool isPlainText(uint32_t type) { return type == T_WORD || type == T_STRING; }
