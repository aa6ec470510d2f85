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
// Nodes taken after a recycle before the reserve calls for the next one.
constexpr uint32_t kRecycleGap = 256;

extern uint8_t listArena[];  // kArenaSize bytes, 4-byte aligned
extern uint32_t freeNodeCount;
// Nodes below this have been taken at some time; the rest are all zero.
// Walks of the table stop here.
extern uint32_t nodeHighWater;
// Counts collector passes. A pass may slide any block, so an address into
// the arena that is cached across allocations is good only while this
// count is the one it was taken at. resizeVector gives one vector a new
// place without counting: its caller re-reads that Node's address itself.
extern uint32_t arenaMoves;

// The one vector whose address its holder keeps across every allocation
// (the current Process's ValueStack, read at every step of the evaluator):
// whatever slides blocks writes the vector's new address here before it
// returns, so the holder reads the address without testing for a move.
// Node 0 watches nothing. Resizing the watched vector itself is for its
// holder to follow, as with any resizeVector.
// The holder also keeps addresses inside the vector (the stack's top, the
// end of its room and the height past which it grows ahead): they move
// with it.
struct WatchedVector {
  uint32_t node;
  Value* slots;
  Value* cursor;
  Value* limit;
  Value* mark;
};
extern WatchedVector watchedVector;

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
// Blocks have slid: the watched vector's address is derived again.
inline void followWatchedVector() {
  if (watchedVector.node == 0) return;
  Value* slots = nodeSlots(watchedVector.node);
  watchedVector.cursor = slots + (watchedVector.cursor - watchedVector.slots);
  watchedVector.limit = slots + (watchedVector.limit - watchedVector.slots);
  watchedVector.mark = slots + (watchedVector.mark - watchedVector.slots);
  watchedVector.slots = slots;
}

// Resets the table, the arena and their counters (first step of start-up).
void initValueStore();

uint32_t allocNode();
// Puts a Node on the free list (its vector already given up).
void freeNode(uint32_t node);
// Frees every Node whose count is 0, without compacting: their blocks
// become holes that the next pass takes back.
void sweepDeadNodes();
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
// One pass that also cuts every shared vector down to its used slots (the
// room its lists would grow into) and gives the vector of one list back to
// that list; true when it freed bytes.
bool packingPassFreed();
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
