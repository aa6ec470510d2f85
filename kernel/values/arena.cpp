// The NodeTable, the ListArena with its sliding collector, and the vector
// operations every list and long word is built with.
#include "kernel/values/arena.h"

#include <algorithm>
#include <cstring>

#include "kernel/faults.h"
#include "kernel/guards.h"
#include "kernel/raise.h"
#include "kernel/values/sharing.h"

Node nodeTable[kNodeTableSize];
NodeShare nodeShare[kNodeTableSize];
alignas(16) uint8_t listArena[kArenaSize];
uint32_t freeNodeCount;
uint32_t nodeHighWater = 1;
uint32_t arenaMoves = 0;
WatchedVector watchedVector{0, nullptr, nullptr, nullptr, nullptr};
KernelParams kernelParams;

Value reg_result;
Value reg_second;
Value reg_cond;
Value reg_scratch;

namespace {

// Free Nodes are chained through nodeShare[].link, newest first; Nodes from
// nodeHighWater on have never been taken and are on no list.
uint32_t freeNodeHead = 0;
// Nodes taken since the last recycle for want of Nodes (see allocNode).
uint32_t takenSinceRecycle = 0;
// Set for a pass that also gives back the spare slots of shared vectors.
bool packingHolders = false;

uint32_t blockBytes(int32_t n) { return 12u * static_cast<uint32_t>(n) + 4u; }

// The bytes were counted free as the pass went over them; a hole keeps
// them below arenaTop until a later pass.
void leaveHole(uint32_t at, uint32_t bytes) {
  arenaWord(at) = 0;
  arenaWord(at + 4) = bytes;
  kernelParams.arenaFree -= bytes;
}

// Drops the references a dead vector's slots hold, leaving the slots as
// they are: the block is overwritten or zeroed later. True when a Node died
// that a walk in table order (before `at`) has already passed.
bool releaseAll(uint32_t at, uint32_t vector, int32_t length) {
  bool passed = false;
  const Value* slots = reinterpret_cast<const Value*>(listArena + vector);
  for (int32_t i = 0; i < length; ++i) {
    if (!isCounted(slots[i].type)) continue;
    uint32_t d = slots[i].data;
    if (--nodeTable[d].count == 0) passed |= (isView(d) ? nodeShare[d].owner : d) < at;
  }
  return passed;
}

}  // namespace

void initValueStore() {
  // The first start finds the arena and the table all zero already (static
  // storage): clearing them again would only touch every page of them.
  static bool used = false;
  if (used) {
    std::memset(listArena, 0, kArenaSize);
    std::memset(static_cast<void*>(nodeTable), 0, sizeof nodeTable);
    std::memset(static_cast<void*>(nodeShare), 0, sizeof nodeShare);
  }
  used = true;
  watchedVector = WatchedVector{0, nullptr, nullptr, nullptr, nullptr};
  nodeHighWater = 1;
  freeNodeHead = 0;
  freeNodeCount = kNodeTableSize - 1;
  takenSinceRecycle = kRecycleGap;
  kernelParams.arenaTop = 0;
  kernelParams.arenaFree = kArenaSize;
}

void freeNode(uint32_t node) {
  nodeTable[node].kind = T_FREE;
  nodeShare[node] = NodeShare{0, freeNodeHead, 0, 0};
  freeNodeHead = node;
  ++freeNodeCount;
}

// Below the reserve, Nodes come back first from a sweep of the table, which
// costs far less than a recycle; a recycle follows only when the sweep
// leaves too few. After a recycle that restored the reserve, the next one
// waits for kRecycleGap more Nodes to be taken, meanwhile drawing on the
// reserve: a program that keeps nearly every Node alive would otherwise
// recycle at every allocation.
uint32_t allocNode() {
  bool wanting = freeNodeCount < kNodeReserve && kernelParams.lockFlag == 0;
  if ((wanting && takenSinceRecycle >= kRecycleGap) || freeNodeCount == 0) {
    sweepDeadNodes();
    if (freeNodeCount < kNodeReserve) recycle();
    if (freeNodeCount < kNodeReserve) packingPassFreed();  // holders of one list go
    takenSinceRecycle = 0;
    if (freeNodeCount < kNodeReserve && kernelParams.lockFlag == 0) {
      takenSinceRecycle = kRecycleGap;  // the next allocation tries again
      raiseError(ERR_OUT_OF_SPACE);
    }
  }
  if (freeNodeCount == 0 || faultDue(FAULT_NODE)) raiseError(ERR_OUT_OF_SPACE);
  uint32_t node = freeNodeHead;
  if (node != 0) {
    freeNodeHead = nodeShare[node].link;
    nodeShare[node].link = 0;
  } else {
    node = nodeHighWater++;
    nodeTable[node].kind = T_FREE;
  }
  --freeNodeCount;
  ++takenSinceRecycle;
  return node;
}

namespace {

// One sweep of the table; true when a Node died behind it.
bool sweepDeadNodesOnce() {
  bool again = false;
  for (uint32_t n = 1; n < nodeHighWater; ++n) {
    Node& node = nodeTable[n];
    if (node.kind == T_FREE) continue;
    if (node.kind == kHolderKind) {
      if (settleHolder(n, 0)) continue;  // its dead views are free now
    } else if (node.count != 0 || isView(n)) {
      continue;  // a view goes when its holder is settled
    }
    if (node.length > 0) {
      uint32_t block = node.vector - 4;
      if (node.kind != T_STRING) again |= releaseAll(n, node.vector, node.length);
      arenaWord(block) = 0;
      arenaWord(block + 4) = blockBytes(node.length);
    }
    node.vector = 0;
    node.length = 0;
    freeNode(n);
  }
  return again;
}

}  // namespace

void sweepDeadNodes() {
  for (int sweep = 0; sweep < kRecyclePasses && sweepDeadNodesOnce(); ++sweep) {
  }
}

void ensureSpace(uint32_t need) {
  uint32_t before = kernelParams.arenaFree;
  collectPass();
  while (kernelParams.arenaFree <= need + 10) {
    // The last resorts: what only unreachable vectors still hold, then the
    // spare slots of shared vectors.
    if (kernelParams.arenaFree == before && !(reclaimUnreachable() && collectPassFreed()) && !packingPassFreed())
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
    if (node.kind == kHolderKind && packingHolders) {
      if (settleHolder(owner, 0)) {
        uint32_t packed = packHolder(owner, p, w);
        kernelParams.arenaFree += size - packed;
        w += packed;
        p += size;
        continue;
      }
    } else if (node.kind == kHolderKind) {
      settleHolder(owner, static_cast<int32_t>(w) - static_cast<int32_t>(p));
    }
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
    if (node.kind != T_STRING) releaseAll(0, p + 4, node.length);
    kernelParams.arenaFree += size;
    node.vector = 0;
    node.length = 0;
    freeNode(owner);
    p += size;
  }
  if (w < top) std::memset(listArena + w, 0, top - w);
  kernelParams.arenaTop = w;
  followWatchedVector();
}

void pinVector(uint32_t node) { ++nodeTable[node].pins; }

void unpinVector(uint32_t node) { --nodeTable[node].pins; }

bool collectPassFreed() {
  uint32_t before = kernelParams.arenaFree;
  collectPass();
  return kernelParams.arenaFree != before;
}

bool packingPassFreed() {
  Restore<bool> packing(packingHolders, true);
  return collectPassFreed();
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
    Undo giveBack([node] { freeNode(node); });  // the Node taken above is still free
    uint32_t block = allocBlock(n);
    giveBack.dismiss();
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
  if (isView(node)) {
    unshareInto(node, n);
    return;
  }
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
  ownVector(node);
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
  freeNode(node);
}
