// The Node: a stable handle for one list vector or long word in the arena.
#pragma once

#include <cstdint>

// A Node is the only thing that knows where its vector lies: Values name the
// Node, so a collector pass can slide any block and update one field.
//
// `vector` is the arena offset of the vector's first Value (just after the
// block's 4-byte back-pointer), or 0 when the length is 0. `count` is kept
// in 32 bits so that more than 65,535 sharers of one vector never wrap into
// a false death.
struct Node {
  uint32_t vector;
  int16_t kind;  // T_LIST, T_STRING, or T_FREE for a free entry
  int16_t pins;  // native calls holding the vector's address: it stays put
  uint32_t count;
  int32_t length;  // slots of 12 bytes
};

constexpr uint32_t kNodeTableSize = 50000;
extern Node nodeTable[kNodeTableSize];

inline void addReference(uint32_t node) { ++nodeTable[node].count; }
inline void dropReference(uint32_t node) { --nodeTable[node].count; }
