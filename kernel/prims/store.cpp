// Value-store primitives: the collector and the free-space figures.
#include "kernel/prims/store.h"

#include <iterator>

#include "kernel/prims/families.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/arena.h"

void primRecycle() {
  recycle();
  // Set after the collector has run, so the primitive leaves T_NOTHING as its result.
  setValue(T_NOTHING, 0, 0, &reg_result);
}

void primSpace() { setNumber(static_cast<double>(kernelParams.arenaFree), &reg_result); }

// Builds the three-item list in a local and moves it to reg_result last; the figures are read once
// the list itself has been allocated.
void primFreespace() {
  Value list{0, 0, 0};
  newList(&list, 3, T_LIST);
  setNumber(static_cast<double>(kernelParams.arenaFree), nodeSlots(list.data) + 0);
  setNumber(static_cast<double>(freeNodeCount), nodeSlots(list.data) + 1);
  setNumber(static_cast<double>(freePropertyEntries()), nodeSlots(list.data) + 2);
  moveValue(&list, &reg_result);
}

namespace {

// The final 0 means no state; a nonzero one beside a handler would fail rowFault.
const PrimitiveRow kRows[] = {
    {"recycle", 0, PK_ORDINARY, primRecycle, nullptr, 0},
    {"space", 0, PK_ORDINARY, primSpace, nullptr, 0},
    {"freespace", 0, PK_ORDINARY, primFreespace, nullptr, 0},
};

}  // namespace

const PrimitiveTable storePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
