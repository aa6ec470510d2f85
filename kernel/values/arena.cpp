// The NodeTable, the ListArena with its sliding collector, and the vector
// operations every list and long word is built with.
#include "kernel/values/arena.h"

#include <algorithm>
#include <cstring>

#include "kernel/faults.h"
#include "kernel/guards.h"
#include "kernel/raise.h"

Node nodeTable[kNodeTableSize];
alignas(16) uint8_t listArena[kArenaSize];
uint32_t freeNodeCount;
uint32_t nodeSearchPos;
uint32_t arenaMoves = 0;
KernelParams kernelParams;

Value reg_result;
Value reg_second;
Value reg_cond;
Value reg_scratch;

namespace {

uint32_t blockBytes(int32_t n) { return 12u * static_cast<uint32_t>(n) + 4u; }

// The bytes were counted free as the pass went over them; a hole keeps
// them below arenaTop until a later pass.
void leaveHole(uint32_t at, uint32_t bytes) {
  arenaWord(at) = 0;
  arenaWord(at + 4) = bytes;
  kernelParams.arenaFree -= bytes;
}

}  // namespace

void initValueStore() {
  std::memset(listArena, 0, kArenaSize);
  std::memset(static_cast<void*>(nodeTable), 0, sizeof nodeTable);
  for (uint32_t i = 1; i < kNodeTableSize; ++i) nodeTable[i].kind = T_FREE;
  freeNodeCount = kNodeTableSize - 1;
  nodeSearchPos = 1;
  kernelParams.arenaTop = 0;
  kernelParams.arenaFree = kArenaSize;
}

uint32_t allocNode() {
  if ((freeNodeCount < kNodeReserve && kernelParams.lockFlag == 0) || freeNodeCount == 0) recycle();
  if ((freeNodeCount < kNodeReserve && kernelParams.lockFlag == 0) || faultDue(FAULT_NODE))
    raiseError(ERR_OUT_OF_SPACE);
  uint32_t pos = nodeSearchPos;
  for (uint32_t looked = 0; looked < kNodeTableSize - 1; ++looked) {
    if (nodeTable[pos].kind == T_FREE) {
      --freeNodeCount;
      nodeSearchPos = pos;
      return pos;
    }
    pos = pos == kNodeTableSize - 1 ? 1 : pos + 1;
  }
  raiseError(ERR_OUT_OF_SPACE);
}

void ensureSpace(uint32_t need) {
  uint32_t before = kernelParams.arenaFree;
  collectPass();
  while (kernelParams.arenaFree <= need + 10) {
    // The last resort: what only unreachable vectors still hold.
    if (kernelParams.arenaFree == before && !(reclaimUnreachable() && collectPassFreed()))
      raiseError(ERR_OUT_OF_SPACE);
    before = kernelParams.arenaFree;
    collectPass();
  }
}

uint32_t allocBlock(int32_t n) {
  uint32_t bytes = blockBytes(n);
#ifdef LOGO_GC_STRESS
  // The marking pass at every fourth allocation keeps big arenas testable.
  static uint32_t stressCount = 0;
  if (++stressCount % 4 == 0) reclaimUnreachable();
  collectPass();
#endif
  if (faultDue(FAULT_BLOCK)) raiseError(ERR_OUT_OF_SPACE);
  if (12u * static_cast<uint32_t>(n) + 100u >= kernelParams.arenaFree)
    ensureSpace(12u * static_cast<uint32_t>(n) + 10u);
  uint32_t block = kernelParams.arenaTop;
  kernelParams.arenaTop += bytes;
  kernelParams.arenaFree -= bytes;
  return block;
}

void collectPass() {
  // Counted before the walk: bumped after the closing memset instead, it
  // measurably slows collector-bound programs (bench/fputwalk.lgo).
  ++arenaMoves;
  uint32_t p = 0;
  uint32_t w = 0;
  uint32_t top = kernelParams.arenaTop;
  while (p < top) {
    uint32_t owner = arenaWord(p);
    if (owner == 0) {
      uint32_t size = arenaWord(p + 4);
      kernelParams.arenaFree += size;
      p += size;
      continue;
    }
    Node& node = nodeTable[owner];
    uint32_t size = blockBytes(node.length);
    if (node.count != 0) {
      if (node.pins != 0 && p != w) {
        leaveHole(w, p - w);
        w = p;
      }
      if (p != w) std::memmove(listArena + w, listArena + p, size);
      node.vector = w + 4;
      p += size;
      w += size;
      continue;
    }
    // Dead: what it holds drops one reference each, which may kill vectors
    // found later in this pass or, lying below, in the next one.
    if (node.kind == T_LIST) {
      Value* slots = reinterpret_cast<Value*>(listArena + p + 4);
      for (int32_t i = 0; i < node.length; ++i) clearValue(&slots[i]);
    }
    kernelParams.arenaFree += size;
    node.vector = 0;
    node.length = 0;
    node.kind = T_FREE;
    ++freeNodeCount;
    p += size;
  }
  if (w < top) std::memset(listArena + w, 0, top - w);
  kernelParams.arenaTop = w;
}

void pinVector(uint32_t node) { ++nodeTable[node].pins; }

void unpinVector(uint32_t node) { --nodeTable[node].pins; }

bool collectPassFreed() {
  uint32_t before = kernelParams.arenaFree;
  collectPass();
  return kernelParams.arenaFree != before;
}

// Unreachable Nodes first: then one pass frees whole structures, however
// deeply nested, and the passes after it only what count-dead vectors left.
void recycle() {
  reclaimUnreachable();
  for (int pass = 0; pass < kRecyclePasses; ++pass) {
    uint32_t before = kernelParams.arenaFree;
    collectPass();
    if (kernelParams.arenaFree == before) break;
  }
}

void newList(Value* dst, int32_t n, uint32_t kind) {
  uint32_t node = allocNode();
  clearValue(dst);
  Node& entry = nodeTable[node];
  entry.vector = 0;
  if (n > 0) {
    Undo countNodeFree([] { ++freeNodeCount; });  // the Node taken above is still free
    uint32_t block = allocBlock(n);
    countNodeFree.dismiss();
    arenaWord(block) = node;
    entry.vector = block + 4;
  }
  entry.count = 1;
  entry.kind = static_cast<int16_t>(kind);
  entry.pins = 0;
  entry.length = n;
  dst->type = kind;
  dst->aux = 0;
  dst->data = node;
}

void resizeVector(uint32_t node, int32_t n) {
  int32_t old = nodeTable[node].length;
  if (n == old) return;
  if (n > 0) {
    uint32_t block = allocBlock(n);
    // The allocation may have compacted the arena: read the address again.
    if (old > 0) {
      uint32_t oldBlock = nodeTable[node].vector - 4;
      std::memcpy(listArena + block, listArena + oldBlock, 4 + 12u * static_cast<uint32_t>(std::min(old, n)));
      arenaWord(oldBlock) = 0;
      arenaWord(oldBlock + 4) = blockBytes(old);
    } else {
      arenaWord(block) = node;
    }
    nodeTable[node].vector = block + 4;
  } else {
    if (old > 0) {
      uint32_t oldBlock = nodeTable[node].vector - 4;
      arenaWord(oldBlock) = 0;
      arenaWord(oldBlock + 4) = blockBytes(old);
    }
    nodeTable[node].vector = 0;
  }
  nodeTable[node].length = n;
}

void appendValue(const Value* v, Value* list) {
  // v may lie inside a vector that the resize moves: take a counted copy.
  Value item = *v;
  retainValue(item);
  Undo letGo([&item] { releaseValue(item); });  // the resize ran out of space
  uint32_t node = list->data;
  resizeVector(node, nodeTable[node].length + 1);
  letGo.dismiss();
  nodeSlots(node)[nodeTable[node].length - 1] = item;
}

void appendRest(const Value* src, Value* dst) {
  uint32_t srcNode = src->data;
  uint32_t cursor = src->aux;
  int32_t count = nodeTable[srcNode].length - static_cast<int32_t>(cursor);
  uint32_t dstNode = dst->data;
  int32_t a = nodeTable[dstNode].length;
  resizeVector(dstNode, a + count);
  for (int32_t i = 0; i < count; ++i)
    copyValue(nodeSlots(srcNode) + cursor + i, nodeSlots(dstNode) + a + i);
}

void appendFromCursor(Value* src, Value* dst, int16_t n) {
  int16_t count = std::min(n, remainingCount(src));
  if (count <= 0) return;
  uint32_t dstNode = dst->data;
  int32_t a = nodeTable[dstNode].length;
  resizeVector(dstNode, a + count);
  for (int32_t i = 0; i < count; ++i) {
    nextElement(src, &reg_scratch);
    copyValue(&reg_scratch, nodeSlots(dstNode) + a + i);
  }
}

void removeAt(Value* list, int32_t k) {
  uint32_t node = list->data;
  int32_t length = nodeTable[node].length;
  Value* slots = nodeSlots(node);
  clearValue(&slots[k]);
  std::memmove(static_cast<void*>(slots + k), slots + k + 1, 12u * static_cast<uint32_t>(length - k - 1));
  resizeVector(node, length - 1);
  normalizeEmpty(list);
}

void insertCopy(const Value* v, Value* src, Value* dst, int32_t k) {
  int16_t m = remainingCount(src);
  // v may be dst itself or lie in a vector the allocation moves.
  Value item = *v;
  retainValue(item);
  Value built{0, 0, 0};
  {
    Undo letGo([&item] { releaseValue(item); });  // no room for the copy
    newList(&built, m + 1, T_LIST);
    letGo.dismiss();
  }
  int32_t out = 0;
  for (int32_t i = 0; i < m; ++i) {
    nextElement(src, &reg_scratch);
    if (i == k) copyValue(&item, nodeSlots(built.data) + out++);
    copyValue(&reg_scratch, nodeSlots(built.data) + out++);
  }
  releaseValue(item);
  moveValue(&built, dst);
}

void nextElement(Value* list, Value* dst) {
  if (list->type == T_EMPTY) {
    clearValue(dst);
    return;
  }
  uint32_t node = list->data;
  if (static_cast<int32_t>(list->aux) >= nodeTable[node].length) {
    clearValue(list);
    clearValue(dst);
    return;
  }
  copyValue(nodeSlots(node) + list->aux, dst);
  ++list->aux;
  if (static_cast<int32_t>(list->aux) >= nodeTable[node].length) clearValue(list);
}

int16_t remainingCount(const Value* list) {
  if (list->type == T_EMPTY) return 0;
  return static_cast<int16_t>(nodeTable[list->data].length - static_cast<int32_t>(list->aux));
}

void normalizeEmpty(Value* list) {
  if (list->type != T_LIST || nodeTable[list->data].length != 0) return;
  uint32_t node = list->data;
  *list = Value{0, 0, 0};
  // A length-0 Node owns no block, so no pass would ever reclaim it: the
  // last holder to normalise gives it back. Earlier holders just let go.
  if (--nodeTable[node].count != 0) return;
  nodeTable[node].kind = T_FREE;
  ++freeNodeCount;
}
