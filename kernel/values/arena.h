// The NodeTable and the ListArena: stable handles for every list vector and
// long word, the compacting arena their vectors live in, and the vector
// operations lists are built with.
#pragma once

#include <cstdint>

#include "kernel/values/kernel_params.h"
#include "kernel/values/value.h"

constexpr uint32_t kArenaSize = 2300000;
constexpr uint32_t kNodeReserve = 500;
constexpr int kRecyclePasses = 80;

extern uint8_t listArena[];  // kArenaSize bytes, 4-byte aligned
extern uint32_t freeNodeCount;
extern uint32_t nodeSearchPos;
// Counts collector passes. A pass may slide any block, so an address into
// the arena that is cached across allocations (the evaluator's stackBase)
// is good only while this count is the one it was taken at. resizeVector
// gives one vector a new place without counting: its caller re-reads that
// Node's address itself.
extern uint32_t arenaMoves;

// Block layout at arena offset b (n slots, 12*n + 4 bytes):
//   b + 0: back-pointer, the owning Node's index; 0 marks a hole, whose
//          next word holds the hole's total size in bytes
//   b + 4: the n Value slots (or the text bytes of a T_STRING Node)
inline uint32_t& arenaWord(uint32_t offset) {
  return *reinterpret_cast<uint32_t*>(listArena + offset);
}

inline Value* nodeSlots(uint32_t node) {
  return reinterpret_cast<Value*>(listArena + nodeTable[node].vector);
}
inline char* nodeText(uint32_t node) {
  return reinterpret_cast<char*>(listArena + nodeTable[node].vector);
}
// The slot at the cursor of a list Value.
inline Value* listItem(const Value* list, uint32_t index) {
  return nodeSlots(list->data) + index;
}

// Resets the table, the arena and their counters (first step of start-up).
void initValueStore();

uint32_t allocNode();
uint32_t allocBlock(int32_t n);  // arena offset of the new block
void ensureSpace(uint32_t need);
void collectPass();
// While a native call holds the address of a vector (a long word's text),
// the collector slides nothing over it: the gap below a pinned block
// becomes a hole, which a pass after the unpinning takes back. The caller
// keeps a reference, so the vector lives as long as its pin.
void pinVector(uint32_t node);
void unpinVector(uint32_t node);
// One pass; true when it freed bytes.
bool collectPassFreed();
// Up to 80 passes, stopping after one that frees nothing; unreachable Nodes
// are reclaimed first.
void recycle();
// Reclaims every Node that no holder outside the arena reaches through the
// vectors (cycles included): the vectors let go of what they hold, Nodes
// without a block are free at once, the others at the next pass. True when
// any was found (kernel/values/marking.cpp).
bool reclaimUnreachable();

void newList(Value* dst, int32_t n, uint32_t kind);
void resizeVector(uint32_t node, int32_t n);
void appendValue(const Value* v, Value* list);
void appendRest(const Value* src, Value* dst);
void appendFromCursor(Value* src, Value* dst, int16_t n);
void removeAt(Value* list, int32_t k);
void insertCopy(const Value* v, Value* src, Value* dst, int32_t k);
