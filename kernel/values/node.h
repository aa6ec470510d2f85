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

// Lists built item by item share one vector. "fput" onto a list that starts
// at its vector's first used slot writes the new item into the free slot
// below and gives a new Node viewing the vector from there ("lput" the same
// at the back), so building a list of n items copies O(n) in all. Such a
// vector belongs to a holder Node of kind kHolderKind that no Value names;
// each list on it is a view Node whose vector and length are its own slice,
// kept current by whatever moves the holder's block. A view is written in
// place only after it has been given a vector of its own (ownVector).
constexpr int16_t kHolderKind = 24;

struct NodeShare {
  uint32_t owner;  // a view: its holder; 0 for every other Node
  uint32_t link;   // holder: its first view; view: the next view of that holder; free Node: the next free one
  int32_t usedLo;  // holder: slots [usedLo, usedHi) of its vector are in use;
  int32_t usedHi;  // the rest are empty lists, free for views to grow into
};
extern NodeShare nodeShare[kNodeTableSize];

inline bool isView(uint32_t node) { return nodeShare[node].owner != 0; }

inline void addReference(uint32_t node) { ++nodeTable[node].count; }
inline void dropReference(uint32_t node) { --nodeTable[node].count; }
