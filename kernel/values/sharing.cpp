// Shared list vectors: a holder Node owns the block, list Nodes view slices
// of it. Growing a list at the used edge of its vector writes one free slot
// and makes one Node; the block grows geometrically, in place when it is
// the arena's last block.
#include "kernel/values/sharing.h"

#include <algorithm>
#include <cstring>

#include "kernel/guards.h"
#include "kernel/values/arena.h"
#include "kernel/values/items.h"

namespace {

// Lists shorter than this are copied: sharing costs a holder Node and spare
// slots, which pay only for lists that keep growing.
constexpr int32_t kShareMinItems = 4;
// Sharing a plain list's vector takes a holder Node that a copy would not:
// that stops well before the reserve, so that it never brings "Out of
// Space" nearer.
constexpr uint32_t kShareNodeSpare = 256;
// Slots to add at least when a holder's block grows.
constexpr int32_t kMinRoom = 8;

Node& holderOf(uint32_t view) { return nodeTable[nodeShare[view].owner]; }

int32_t viewStart(uint32_t view) {
  return static_cast<int32_t>((nodeTable[view].vector - holderOf(view).vector) / 12u);
}

Value* holderSlots(uint32_t holder, int32_t slot) { return nodeSlots(holder) + slot; }

// A plain list Node hands its block to a new holder and becomes its one
// view; nothing moves.
void adopt(uint32_t node) {
  uint32_t holder = allocNode();
  Node& h = nodeTable[holder];
  Node& n = nodeTable[node];
  h.vector = n.vector;
  h.kind = kHolderKind;
  h.pins = 0;
  h.count = 1;
  h.length = n.length;
  arenaWord(n.vector - 4) = holder;
  nodeShare[holder] = NodeShare{0, node, 0, n.length};
  nodeShare[node] = NodeShare{holder, 0, 0, 0};
}

void linkView(uint32_t holder, uint32_t view) {
  nodeShare[view].owner = holder;
  nodeShare[view].link = nodeShare[holder].link;
  nodeShare[holder].link = view;
  ++nodeTable[holder].count;
}

void detachView(uint32_t view) {
  uint32_t holder = nodeShare[view].owner;
  uint32_t* at = &nodeShare[holder].link;
  while (*at != view) at = &nodeShare[*at].link;
  *at = nodeShare[view].link;
  nodeShare[view] = NodeShare{0, 0, 0, 0};
  --nodeTable[holder].count;
}

bool atArenaTop(const Node& h) { return h.vector - 4 + 12u * static_cast<uint32_t>(h.length) + 4 == kernelParams.arenaTop; }

// Whether `slots` more slots can be taken without a collector pass.
bool fitsWithoutCollecting(int64_t slots) { return 12 * slots + 100 < static_cast<int64_t>(kernelParams.arenaFree); }

int32_t slotsThatFit() { return kernelParams.arenaFree > 112 ? static_cast<int32_t>((kernelParams.arenaFree - 101) / 12) : 0; }

// The holder's block now lies at newVector with its used slots `shift`
// slots further on: every view follows.
void moveViews(uint32_t holder, uint32_t newVector, int32_t shift) {
  Node& h = nodeTable[holder];
  for (uint32_t v = nodeShare[holder].link; v != 0; v = nodeShare[v].link) {
    uint32_t slot = (nodeTable[v].vector - h.vector) / 12u;
    nodeTable[v].vector = newVector + 12u * (slot + static_cast<uint32_t>(shift));
  }
  h.vector = newVector;
  nodeShare[holder].usedLo += shift;
  nodeShare[holder].usedHi += shift;
  ++arenaMoves;  // views other than the caller's moved
  followWatchedVector();
}

// Extends the last block of the arena by `extra` slots.
void growAtTop(uint32_t holder, int32_t extra, bool atFront) {
  Node& h = nodeTable[holder];
  uint32_t bytes = 12u * static_cast<uint32_t>(extra);
  kernelParams.arenaTop += bytes;
  kernelParams.arenaFree -= bytes;
  int32_t lo = nodeShare[holder].usedLo;
  int32_t used = nodeShare[holder].usedHi - lo;
  h.length += extra;
  if (!atFront) return;
  Value* slots = nodeSlots(holder);
  std::memmove(static_cast<void*>(slots + lo + extra), slots + lo, 12u * static_cast<uint32_t>(used));
  std::memset(static_cast<void*>(slots + lo), 0, 12u * static_cast<uint32_t>(std::min(extra, used)));
  moveViews(holder, h.vector, extra);
}

// Moves the used slots into a new block `extra` slots larger; the old one
// becomes a hole. The Values move with their references.
void growIntoNewBlock(uint32_t holder, int32_t extra, bool atFront) {
  int32_t cap = nodeTable[holder].length + extra;
  uint32_t block = allocBlock(cap);  // fits: collects only in the stress build
  Node& h = nodeTable[holder];
  uint32_t oldBlock = h.vector - 4;
  int32_t lo = nodeShare[holder].usedLo;
  int32_t used = nodeShare[holder].usedHi - lo;
  int32_t shift = atFront ? extra : 0;
  arenaWord(block) = holder;
  std::memcpy(listArena + block + 4 + 12u * static_cast<uint32_t>(lo + shift), listArena + h.vector + 12u * static_cast<uint32_t>(lo),
              12u * static_cast<uint32_t>(used));
  arenaWord(oldBlock) = 0;
  arenaWord(oldBlock + 4) = 12u * static_cast<uint32_t>(h.length) + 4u;
  h.length = cap;
  moveViews(holder, block + 4, shift);
}

// Gives the holder at least `need` free slots at the front (or the back),
// doubling its used part where the arena allows and less where it does not.
// False, with nothing changed but by collecting, when even `need` does not
// fit: the caller then copies as for any list.
bool growHolder(uint32_t holder, int32_t need, bool atFront) {
  int32_t used = nodeShare[holder].usedHi - nodeShare[holder].usedLo;
  int32_t wanted = std::max({need, used, kMinRoom});
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Node& h = nodeTable[holder];
    bool top = atArenaTop(h);
    int64_t newSlots = top ? 0 : h.length;
    if (fitsWithoutCollecting(newSlots + wanted)) {
      top ? growAtTop(holder, wanted, atFront) : growIntoNewBlock(holder, wanted, atFront);
      return true;
    }
    if (attempt == 0) {
      collectPass();  // may free enough, or leave this block the last one
      continue;
    }
    // Short of room: half of what is left at most, so that the rest of the
    // program is not starved by slots only this list can use.
    int32_t left = slotsThatFit() - static_cast<int32_t>(newSlots);
    int32_t extra = std::min(wanted, std::max(need, left / 2));
    if (extra > left) return false;
    top ? growAtTop(holder, extra, atFront) : growIntoNewBlock(holder, extra, atFront);
    return true;
  }
  return false;
}

// The share of extendList: the new view, or nullptr when the list cannot
// share its vector this way.
Value* shareVector(const Value& in, int32_t front, int32_t back, Value* dst) {
  if (in.type != T_LIST || itemsLeft(&in) < kShareMinItems || (front > 0) == (back > 0)) return nullptr;
  uint32_t node = in.data;
  bool plain = !isView(node);
  if (plain && ((front > 0 && in.aux != 0) || freeNodeCount < kNodeReserve + kShareNodeSpare)) return nullptr;
  // The new list's Node first: taking it may collect, which moves blocks
  // and settles holders, so positions are read only afterwards.
  uint32_t view = allocNode();
  Undo giveBack([view] { freeNode(view); });
  if (plain) adopt(node);
  uint32_t holder = nodeShare[node].owner;
  if (front > 0) {
    if (viewStart(node) + static_cast<int32_t>(in.aux) != nodeShare[holder].usedLo) return nullptr;
    if (nodeShare[holder].usedLo < front && !growHolder(holder, front, true)) return nullptr;
  } else {
    if (viewStart(node) + nodeTable[node].length != nodeShare[holder].usedHi) return nullptr;
    int32_t room = nodeTable[holder].length - nodeShare[holder].usedHi;
    if (room < back && !growHolder(holder, back, false)) return nullptr;
  }
  giveBack.dismiss();
  int32_t start = viewStart(node) + static_cast<int32_t>(in.aux) - front;
  int32_t end = viewStart(node) + nodeTable[node].length + back;
  Node& v = nodeTable[view];
  v.vector = nodeTable[holder].vector + 12u * static_cast<uint32_t>(start);
  v.kind = T_LIST;
  v.pins = 0;
  v.count = 1;
  v.length = end - start;
  linkView(holder, view);
  if (front > 0) nodeShare[holder].usedLo = start;
  if (back > 0) nodeShare[holder].usedHi = end;
  setValue(T_LIST, 0, view, dst);
  return nodeSlots(view);
}

// Releases the used slots [from, to) of a holder that no view reaches.
void releaseSlots(uint32_t holder, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i) clearValue(holderSlots(holder, i));
}

}  // namespace

Value* extendList(const Value* list, int32_t front, int32_t back, Value* dst) {
  Value in = *list;  // list may lie on the value stack, which allocation moves
  if (Value* shared = shareVector(in, front, back, dst)) return shared;
  int32_t n = itemsLeft(&in);
  newList(dst, front + n + back, T_LIST);
  Value* out = nodeSlots(dst->data);
  if (n > 0) {
    const Value* items = itemAt(&in, 0);
    for (int32_t i = 0; i < n; ++i) {
      out[front + i] = items[i];
      retainValue(out[front + i]);
    }
  }
  return out;
}

void ownVector(uint32_t node) {
  if (isView(node)) unshareInto(node, nodeTable[node].length);
}

void unshareInto(uint32_t node, int32_t n) {
  uint32_t block = n > 0 ? allocBlock(n) : 0;  // the view is held: it outlives any pass this runs
  if (n > 0) {
    const Value* from = nodeSlots(node);
    Value* to = reinterpret_cast<Value*>(listArena + block + 4);
    int32_t kept = std::min(nodeTable[node].length, n);
    for (int32_t i = 0; i < kept; ++i) {
      to[i] = from[i];
      retainValue(to[i]);
    }
    arenaWord(block) = node;
  }
  detachView(node);
  nodeTable[node].vector = n > 0 ? block + 4 : 0;
  nodeTable[node].length = n;
}

bool settleHolder(uint32_t holder, int32_t shift) {
  Node& h = nodeTable[holder];
  int32_t lo = h.length;
  int32_t hi = 0;
  uint32_t live = 0;
  uint32_t* at = &nodeShare[holder].link;
  while (*at != 0) {
    uint32_t v = *at;
    Node& view = nodeTable[v];
    if (view.count == 0) {
      *at = nodeShare[v].link;
      nodeShare[v] = NodeShare{0, 0, 0, 0};
      view.vector = 0;
      view.length = 0;
      freeNode(v);
      continue;
    }
    int32_t start = static_cast<int32_t>((view.vector - h.vector) / 12u);
    lo = std::min(lo, start);
    hi = std::max(hi, start + view.length);
    view.vector = static_cast<uint32_t>(static_cast<int32_t>(view.vector) + shift);
    ++live;
    at = &nodeShare[v].link;
  }
  h.count = live;
  if (live == 0) return false;
  releaseSlots(holder, nodeShare[holder].usedLo, lo);
  releaseSlots(holder, hi, nodeShare[holder].usedHi);
  nodeShare[holder].usedLo = lo;
  nodeShare[holder].usedHi = hi;
  return true;
}

uint32_t packHolder(uint32_t holder, uint32_t from, uint32_t to) {
  Node& h = nodeTable[holder];
  int32_t lo = nodeShare[holder].usedLo;
  int32_t used = nodeShare[holder].usedHi - lo;
  uint32_t firstUsed = from + 4 + 12u * static_cast<uint32_t>(lo);
  std::memmove(listArena + to, listArena + from, 4);  // the back-pointer
  std::memmove(listArena + to + 4, listArena + firstUsed, 12u * static_cast<uint32_t>(used));
  for (uint32_t v = nodeShare[holder].link; v != 0; v = nodeShare[v].link)
    nodeTable[v].vector = nodeTable[v].vector - firstUsed + to + 4;
  h.vector = to + 4;
  h.length = used;
  nodeShare[holder].usedLo = 0;
  nodeShare[holder].usedHi = used;
  if (h.count == 1) {
    // One list is left on the vector, and it spans it: the list takes the
    // block over and the holder's Node is free again.
    uint32_t only = nodeShare[holder].link;
    arenaWord(to) = only;
    nodeShare[only] = NodeShare{0, 0, 0, 0};
    h.vector = 0;
    h.length = 0;
    freeNode(holder);
  }
  return 12u * static_cast<uint32_t>(used) + 4u;
}
