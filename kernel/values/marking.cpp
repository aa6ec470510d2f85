// The marking pass: reclaims the Nodes that nothing can reach any more,
// lists that contain themselves included, which reference counts alone
// never free.
//
// The roots are found from the counts themselves. Every counted Value
// holds one reference, wherever it lies: in a vector of the arena, or
// outside it (a Process's stack Value and registers, the value registers,
// the property store, a C++ local such as a HeldValue or a guard's copy).
// Counting the references that the arena's own vectors hold therefore
// tells, Node by Node, whether something outside the arena holds it too:
// its count is then higher. Those Nodes are the roots; marking follows the
// vectors from them, and whatever stays unmarked is held only by other
// unreachable vectors. No holder has to register, so none can be missed.
#include <cstring>

#include "kernel/values/arena.h"

namespace {

// References to each Node from the vectors of the arena.
uint32_t heldInside[kNodeTableSize];
bool reached[kNodeTableSize];
uint32_t markStack[kNodeTableSize];

// A view's slots are its holder's: they are counted and walked there once.
bool holdsSlots(uint32_t n) {
  const Node& node = nodeTable[n];
  bool owns = (node.kind == T_LIST && !isView(n)) || node.kind == kHolderKind;
  return owns && node.length > 0 && node.vector != 0;
}

bool isNodeIndex(uint32_t n) { return n > 0 && n < kNodeTableSize; }

template <typename F>
void forEachChild(uint32_t node, F&& visit) {
  const Value* slots = nodeSlots(node);
  for (int32_t i = 0; i < nodeTable[node].length; ++i)
    if (isCounted(slots[i].type) && isNodeIndex(slots[i].data)) visit(&slots[i]);
}

void countInsideReferences() {
  std::memset(heldInside, 0, nodeHighWater * sizeof heldInside[0]);
  for (uint32_t n = 1; n < nodeHighWater; ++n) {
    if (holdsSlots(n)) forEachChild(n, [](const Value* v) { ++heldInside[v->data]; });
    if (isView(n)) ++heldInside[nodeShare[n].owner];  // each view holds its holder
  }
}

// Marks every Node that a holder outside the arena reaches.
void markFromOutsideHolders() {
  std::memset(reached, 0, nodeHighWater * sizeof reached[0]);
  uint32_t depth = 0;
  auto reach = [&depth](uint32_t n) {
    if (reached[n] || nodeTable[n].kind == T_FREE) return;
    reached[n] = true;
    markStack[depth++] = n;
  };
  for (uint32_t n = 1; n < nodeHighWater; ++n)
    if (nodeTable[n].kind != T_FREE && nodeTable[n].count > heldInside[n]) reach(n);
  while (depth > 0) {
    uint32_t n = markStack[--depth];
    if (holdsSlots(n)) forEachChild(n, [&reach](const Value* v) { reach(v->data); });
    if (isView(n)) reach(nodeShare[n].owner);
  }
}

bool unreachable(uint32_t n) { return nodeTable[n].kind != T_FREE && !reached[n]; }

// An unreachable vector lets go of what it holds: a reachable Node loses
// one reference, an unreachable one is being dropped whole anyway.
void emptyUnreachableVector(uint32_t n) {
  Value* slots = nodeSlots(n);
  for (int32_t i = 0; i < nodeTable[n].length; ++i) {
    Value& slot = slots[i];
    if (isCounted(slot.type) && isNodeIndex(slot.data) && reached[slot.data]) dropReference(slot.data);
    slot = Value{0, 0, 0};
  }
}

// A dropped Node with a block dies at the next collector pass, which finds
// its count 0 and its vector empty; one without a block is free at once.
void dropUnreachableNode(uint32_t n) {
  Node& node = nodeTable[n];
  node.count = 0;
  if (node.length != 0 && node.vector != 0) return;
  node.vector = 0;
  node.length = 0;
  freeNode(n);
}

}  // namespace

bool reclaimUnreachable() {
  countInsideReferences();
  markFromOutsideHolders();
  bool any = false;
  for (uint32_t n = 1; n < nodeHighWater; ++n) {
    if (!unreachable(n)) continue;
    if (holdsSlots(n)) emptyUnreachableVector(n);
    dropUnreachableNode(n);
    any = true;
  }
  return any;
}
