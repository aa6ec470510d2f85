// Reference counts, the collector's figures, the allocation margins and the
// Node reserve.
#include <cstring>

#include "host/kernel_init.h"
#include "kernel/eval/process.h"
#include "kernel/faults.h"
#include "kernel/prims/store.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace {

class ArenaTest : public KernelTest {
 protected:
  // Bytes of all live blocks: what a full collection must leave used.
  static uint32_t liveBytes() {
    uint32_t bytes = 0;
    for (uint32_t n = 1; n < kNodeTableSize; ++n)
      if (nodeTable[n].kind != T_FREE && nodeTable[n].length > 0 && nodeTable[n].count > 0)
        bytes += 12u * static_cast<uint32_t>(nodeTable[n].length) + 4u;
    return bytes;
  }
  static bool zeroAboveTop() {
    for (uint32_t i = kernelParams.arenaTop; i < kArenaSize; ++i)
      if (listArena[i] != 0) return false;
    return true;
  }
  static Value numberList(std::initializer_list<double> items) {
    Value list{0, 0, 0};
    newList(&list, static_cast<int32_t>(items.size()), T_LIST);
    int i = 0;
    for (double d : items) setNumber(d, nodeSlots(list.data) + i++);
    return list;
  }
  static uint32_t countOf(const Value& v) { return nodeTable[v.data].count; }
};

TEST_F(ArenaTest, CopiesCountMovesDoNot) {
  Value a = numberList({1, 2});
  Value b{0, 0, 0};
  copyValue(&a, &b);
  EXPECT_EQ(countOf(a), 2u);
  copyValue(&a, &a);
  EXPECT_EQ(countOf(a), 2u);
  moveValue(&a, &a);
  EXPECT_EQ(a.type, static_cast<uint32_t>(T_LIST));
  EXPECT_EQ(countOf(a), 2u);
  Value c{0, 0, 0};
  moveValue(&b, &c);
  EXPECT_EQ(countOf(a), 2u);
  EXPECT_EQ(b.type, 0u);
  EXPECT_EQ(b.data, 0u);
  clearValue(&c);
  EXPECT_EQ(countOf(a), 1u);
  // setValue hands over a reference the caller owns: no count added.
  Value d{0, 0, 0};
  setValue(a.type, a.aux, a.data, &d);
  EXPECT_EQ(countOf(a), 1u);
}

TEST_F(ArenaTest, CursorWalksAndReleases) {
  Value inner = numberList({7});
  Value outer{0, 0, 0};
  newList(&outer, 1, T_LIST);
  moveValue(&inner, nodeSlots(outer.data));
  uint32_t innerNode = nodeSlots(outer.data)[0].data;
  uint32_t outerNode = outer.data;
  Value element{0, 0, 0};
  nextElement(&outer, &element);
  EXPECT_EQ(outer.type, T_EMPTY);
  EXPECT_EQ(nodeTable[outerNode].count, 0u);
  EXPECT_EQ(nodeTable[innerNode].count, 2u);
  EXPECT_EQ(element.data, innerNode);
  // An empty list clears the destination.
  nextElement(&outer, &element);
  EXPECT_EQ(element.type, T_EMPTY);
  EXPECT_EQ(nodeTable[innerNode].count, 1u);
}

TEST_F(ArenaTest, RemainingCountFollowsTheCursor) {
  Value list = numberList({1, 2, 3});
  EXPECT_EQ(remainingCount(&list), 3);
  list.aux = 2;
  EXPECT_EQ(remainingCount(&list), 1);
  Value empty{0, 0, 0};
  EXPECT_EQ(remainingCount(&empty), 0);
}

TEST_F(ArenaTest, StackPushPopKeepCounts) {
  Value list = numberList({1});
  int32_t top = stackTop();
  pushValue(&list);
  EXPECT_EQ(countOf(list), 2u);
  Value out{0, 0, 0};
  popValue(&out);
  EXPECT_EQ(countOf(list), 2u);
  EXPECT_EQ(stackTop(), top);
  EXPECT_EQ(stackBase()[top].type, 0u);
}

TEST_F(ArenaTest, PushIntoAFullStackGrowsIt) {
  Value n{0, 0, 0};
  setNumber(5, &n);
  int32_t capacity = stackCapacity();
  for (int32_t i = 0; i <= capacity; ++i) pushValue(&n);
  EXPECT_EQ(stackCapacity(), capacity + 100);
  EXPECT_EQ(numberOf(stackBase()[capacity]), 5.0);
}

TEST_F(ArenaTest, EmptyVectorsNormalise) {
  Value list{0, 0, 0};
  uint32_t before = freeNodeCount;
  newList(&list, 0, T_LIST);
  EXPECT_EQ(nodeTable[list.data].vector, 0u);
  EXPECT_EQ(freeNodeCount, before - 1);
  normalizeEmpty(&list);
  EXPECT_EQ(list.type, T_EMPTY);
  EXPECT_EQ(freeNodeCount, before);
  Value number{0, 0, 0};
  setNumber(1, &number);
  normalizeEmpty(&number);
  EXPECT_EQ(number.type, T_NUMBER);
}

TEST_F(ArenaTest, ResizeKeepsPrefixAndZeroesNewSlots) {
  Value list = numberList({1, 2, 3});
  resizeVector(list.data, 5);
  EXPECT_EQ(numberOf(nodeSlots(list.data)[2]), 3.0);
  EXPECT_EQ(nodeSlots(list.data)[4].type, T_EMPTY);
  resizeVector(list.data, 1);
  EXPECT_EQ(nodeTable[list.data].length, 1);
  EXPECT_EQ(numberOf(nodeSlots(list.data)[0]), 1.0);
}

TEST_F(ArenaTest, CollectionFiguresAfterAPass) {
  Value keep = numberList({1, 2, 3});
  for (int i = 0; i < 50; ++i) {
    Value dropped = numberList({1, 2, 3, 4});
    clearValue(&dropped);
  }
  appendValue(&keep, &keep);  // leaves a hole behind
  collectPass();
  EXPECT_EQ(kernelParams.arenaFree, kArenaSize - liveBytes());
  EXPECT_EQ(kernelParams.arenaFree, kArenaSize - kernelParams.arenaTop);
  EXPECT_TRUE(zeroAboveTop());
  EXPECT_EQ(numberOf(nodeSlots(keep.data)[1]), 2.0);
  // The appended copy of itself still names the same Node.
  EXPECT_EQ(nodeSlots(keep.data)[3].data, keep.data);
}

TEST_F(ArenaTest, NestedDeadVectorsNeedSeveralPasses) {
  // Build a chain of lists, each newer one holding the older: the
  // outermost lies highest, so each pass kills only the next level down.
  Value chain{0, 0, 0};
  newList(&chain, 1, T_LIST);
  for (int i = 0; i < 5; ++i) {
    Value outer{0, 0, 0};
    newList(&outer, 1, T_LIST);
    moveValue(&chain, nodeSlots(outer.data));
    moveValue(&outer, &chain);
  }
  uint32_t freeBefore = freeNodeCount;
  clearValue(&chain);
  collectPass();
  EXPECT_EQ(freeNodeCount, freeBefore + 1);
  recycle();
  EXPECT_EQ(freeNodeCount, freeBefore + 6);
  EXPECT_EQ(kernelParams.arenaFree, kArenaSize - liveBytes());
}

// Leaves exactly `target` bytes free above the top, with everything
// allocated on the way dead, so that a pass would reclaim it.
void fillArenaTo(uint32_t target) {
  while ((kernelParams.arenaFree - target - 4u) % 12u != 0) {
    Value small{0, 0, 0};
    newList(&small, 1, T_STRING);
    clearValue(&small);
  }
  Value filler{0, 0, 0};
  newList(&filler, static_cast<int32_t>((kernelParams.arenaFree - target - 4u) / 12u), T_STRING);
  clearValue(&filler);
  ASSERT_EQ(kernelParams.arenaFree, target);
}

TEST_F(ArenaTest, AllocationMargins) {
#ifdef LOGO_GC_STRESS
  GTEST_SKIP() << "every allocation collects in the stress build: no margin to see";
#endif
  const int32_t n = 10;
  struct Case {
    uint32_t freeBytes;
    bool collects;
  } cases[] = {
      {12u * n + 100u, true},
      {12u * n + 104u, false},  // block sizes move the figure in steps of 4
  };
  for (const Case& c : cases) {
    kernelInit();
    fillArenaTo(c.freeBytes);
    uint32_t top = kernelParams.arenaTop;
    uint32_t block = allocBlock(n);
    EXPECT_EQ(block != top, c.collects) << "free bytes " << c.freeBytes;
  }
}

TEST_F(ArenaTest, EnsureSpaceRaisesWhenAPassFreesNothing) {
  Value live{0, 0, 0};
  newList(&live, static_cast<int32_t>((kernelParams.arenaFree - 400u) / 12u), T_STRING);
  EXPECT_THROW(allocBlock(100), LogoError);
  EXPECT_TRUE(zeroAboveTop());
  EXPECT_EQ(nodeText(live.data)[0], 0);
}

TEST_F(ArenaTest, NodeReserve) {
  // Take Nodes until exactly 500 remain: one more still succeeds without
  // collecting only while 500 are free.
  while (freeNodeCount > kNodeReserve) {
    uint32_t node = allocNode();
    nodeTable[node].kind = T_LIST;
    nodeTable[node].count = 1;
  }
  EXPECT_EQ(freeNodeCount, kNodeReserve);
  uint32_t node = allocNode();
  nodeTable[node].kind = T_LIST;
  nodeTable[node].count = 1;
  EXPECT_EQ(freeNodeCount, kNodeReserve - 1);
  EXPECT_THROW(allocNode(), LogoError);
  kernelParams.lockFlag = 1;
  while (freeNodeCount > 0) {
    uint32_t more = allocNode();
    nodeTable[more].kind = T_LIST;
    nodeTable[more].count = 1;
  }
  EXPECT_THROW(allocNode(), LogoError);
  kernelParams.lockFlag = 0;
}

// Taken Nodes whose counts are 0: the sweep frees them and leaves their
// blocks as holes for the next pass, without moving anything.
TEST_F(ArenaTest, SweepFreesDeadNodesWithoutCompacting) {
  recycle();
  Value inner{0, 0, 0};
  newList(&inner, 1, T_LIST);
  Value outer{0, 0, 0};
  newList(&outer, 2, T_LIST);
  copyValue(&inner, nodeSlots(outer.data));
  Value keep = numberList({7});
  uint32_t nodes = freeNodeCount;
  uint32_t top = kernelParams.arenaTop;
  uint32_t bytes = kernelParams.arenaFree;
  clearValue(&inner);
  clearValue(&outer);  // inner dies only when outer's slots are let go
  sweepDeadNodes();
  EXPECT_EQ(freeNodeCount, nodes + 2);
  EXPECT_EQ(kernelParams.arenaTop, top);
  EXPECT_EQ(kernelParams.arenaFree, bytes);
  collectPass();
  EXPECT_EQ(kernelParams.arenaFree, bytes + 28 + 16);
  EXPECT_EQ(numberOf(nodeSlots(keep.data)[0]), 7);
  EXPECT_TRUE(zeroAboveTop());
  clearValue(&keep);
}

// A recycle that brings the free Nodes back to the reserve is followed by
// kRecycleGap allocations that may take from the reserve before the next
// one: else a program holding nearly every Node recycles at every step.
TEST_F(ArenaTest, RecyclesBelowTheReserveAreSpacedOut) {
  auto take = [] {
    uint32_t node = allocNode();
    nodeTable[node] = Node{0, T_LIST, 0, 1, 0};
    return node;
  };
  while (freeNodeCount > kNodeReserve) take();
  uint32_t dead = take();
  nodeTable[dead].count = 0;  // blockless and dead: the sweep gives it back
  take();  // recycles: the reserve is whole again, then one is taken
  EXPECT_EQ(freeNodeCount, kNodeReserve - 1);
  for (uint32_t i = 1; i < kRecycleGap; ++i) take();
  EXPECT_EQ(freeNodeCount, kNodeReserve - kRecycleGap);
  EXPECT_THROW(allocNode(), LogoError);  // the gap is over: recycles, finds nothing
  EXPECT_THROW(allocNode(), LogoError);  // and so does the next one
}

TEST_F(ArenaTest, ListOperations) {
  Value list = numberList({1, 2, 3, 4});
  removeAt(&list, 1);
  ASSERT_EQ(nodeTable[list.data].length, 3);
  EXPECT_EQ(numberOf(nodeSlots(list.data)[1]), 3.0);

  Value src = numberList({10, 20, 30});
  src.aux = 1;  // viewed from a cursor: 20 30
  Value v{0, 0, 0};
  setNumber(99, &v);
  Value dst{0, 0, 0};
  Value srcCopy{0, 0, 0};
  copyValue(&src, &srcCopy);
  insertCopy(&v, &srcCopy, &dst, 1);
  ASSERT_EQ(nodeTable[dst.data].length, 3);
  EXPECT_EQ(numberOf(nodeSlots(dst.data)[0]), 20.0);
  EXPECT_EQ(numberOf(nodeSlots(dst.data)[1]), 99.0);
  EXPECT_EQ(numberOf(nodeSlots(dst.data)[2]), 30.0);

  Value copy{0, 0, 0};
  newList(&copy, 0, T_LIST);
  copyValue(&src, &srcCopy);
  appendFromCursor(&srcCopy, &copy, remainingCount(&srcCopy));
  EXPECT_EQ(nodeTable[copy.data].length, 2);
  appendRest(&src, &copy);
  EXPECT_EQ(nodeTable[copy.data].length, 4);
  EXPECT_EQ(numberOf(nodeSlots(copy.data)[3]), 30.0);

  Value single = numberList({5});
  removeAt(&single, 0);
  EXPECT_EQ(single.type, T_EMPTY);
}

TEST_F(ArenaTest, ManySharersDoNotWrap) {
  Value list = numberList({1});
  Value holder{0, 0, 0};
  newList(&holder, 70000, T_LIST);  // 70,000 slots is ~840 KB
  for (int i = 0; i < 70000; ++i) copyValue(&list, nodeSlots(holder.data) + i);
  EXPECT_EQ(countOf(list), 70001u);
  clearValue(&list);
  recycle();
  EXPECT_EQ(numberOf(nodeSlots(nodeSlots(holder.data)[69999].data)[0]), 1.0);
}

TEST_F(ArenaTest, FreespaceFigures) {
  primFreespace();
  ASSERT_EQ(reg_result.type, T_LIST);
  Value* slots = nodeSlots(reg_result.data);
  EXPECT_EQ(numberOf(slots[0]), static_cast<double>(kernelParams.arenaFree));
  EXPECT_EQ(numberOf(slots[1]), static_cast<double>(freeNodeCount));
  EXPECT_EQ(numberOf(slots[2]), static_cast<double>(freePropertyEntries()));
  primSpace();
  EXPECT_EQ(numberOf(reg_result), static_cast<double>(kernelParams.arenaFree));
}

}  // namespace

namespace {

#ifdef LOGO_FAULT_INJECT  // the failing allocation needs a fault-injection build
TEST_F(ArenaTest, AFailedBlockGivesItsNodeBack) {
  uint32_t before = freeNodeCount;
  Value list{0, 0, 0};
  failAllocationAfter(2);  // the Node is had, its block is not
  EXPECT_THROW(newList(&list, 4, T_LIST), LogoError);
  EXPECT_EQ(freeNodeCount, before);
  newList(&list, 4, T_LIST);
  EXPECT_EQ(freeNodeCount, before - 1);
}
#endif

}  // namespace

namespace {

// Two lists that hold each other, and a third that holds itself.
void makeCycles(Value* a, Value* b, Value* self) {
  newList(a, 1, T_LIST);
  newList(b, 1, T_LIST);
  copyValue(b, nodeSlots(a->data));
  copyValue(a, nodeSlots(b->data));
  newList(self, 2, T_LIST);
  copyValue(self, nodeSlots(self->data) + 1);
}

TEST_F(ArenaTest, RecycleReclaimsCyclesNothingReaches) {
  recycle();
  uint32_t nodes = freeNodeCount;
  uint32_t bytes = kernelParams.arenaFree;
  Value a{0, 0, 0}, b{0, 0, 0}, self{0, 0, 0};
  makeCycles(&a, &b, &self);
  clearValue(&a);
  clearValue(&b);
  clearValue(&self);
  recycle();
  EXPECT_EQ(freeNodeCount, nodes);
  EXPECT_EQ(kernelParams.arenaFree, bytes);
  EXPECT_TRUE(zeroAboveTop());
}

// Before "Out of Space" the allocation reclaims a cycle that fills the arena.
TEST_F(ArenaTest, AFullArenaGivesBackItsCyclesBeforeFailing) {
  Value big{0, 0, 0};
  int32_t slots = static_cast<int32_t>((kernelParams.arenaFree - 400u) / 12u);
  newList(&big, slots, T_LIST);
  copyValue(&big, nodeSlots(big.data));
  clearValue(&big);
  Value other{0, 0, 0};
  EXPECT_NO_THROW(newList(&other, slots, T_STRING));
  clearValue(&other);
}

// A holder outside the arena (here a C++ local) keeps its cycle, and what
// the cycle holds, whole.
TEST_F(ArenaTest, RecycleKeepsWhatAHolderOutsideReaches) {
  Value a{0, 0, 0}, b{0, 0, 0}, self{0, 0, 0};
  makeCycles(&a, &b, &self);
  Value inner = numberList({5, 6});
  copyValue(&inner, nodeSlots(b.data));  // b now holds inner instead of a
  copyValue(&a, nodeSlots(inner.data));  // and inner holds a: a -> b -> inner -> a
  clearValue(&b);
  clearValue(&inner);
  recycle();
  Value* bSlot = nodeSlots(a.data);
  ASSERT_EQ(bSlot->type, T_LIST);
  Value* innerSlot = nodeSlots(bSlot->data);
  ASSERT_EQ(innerSlot->type, T_LIST);
  EXPECT_EQ(nodeTable[innerSlot->data].length, 2);
  EXPECT_EQ(nodeSlots(innerSlot->data)->data, a.data);
  EXPECT_EQ(nodeTable[self.data].kind, T_LIST);
  EXPECT_EQ(nodeSlots(self.data)[1].data, self.data);
  EXPECT_EQ(countOf(self), 2u);
  clearValue(&a);
  clearValue(&self);
}

// A chain nested far deeper than the passes of one recycle goes at once,
// and an empty-vector Node that lost its last holder is free again.
TEST_F(ArenaTest, RecycleReclaimsDeepChainsAndBlocklessNodes) {
  recycle();
  uint32_t nodes = freeNodeCount;
  uint32_t bytes = kernelParams.arenaFree;
  Value chain{0, 0, 0};
  for (int i = 0; i < 1000; ++i) {
    Value outer{0, 0, 0};
    newList(&outer, 1, T_LIST);
    moveValue(&chain, nodeSlots(outer.data));
    moveValue(&outer, &chain);
  }
  Value empty{0, 0, 0};
  newList(&empty, 0, T_LIST);
  clearValue(&chain);
  clearValue(&empty);
  recycle();
  EXPECT_EQ(freeNodeCount, nodes);
  EXPECT_EQ(kernelParams.arenaFree, bytes);
}

}  // namespace
