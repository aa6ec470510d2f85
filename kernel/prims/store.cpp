// Value-store primitives: the collector and the free-space figures.
#include <iterator>

#include "kernel/prims/families.h"
#include "kernel/values/arena.h"

namespace {

const PrimitiveRow kRows[] = {
    {"recycle", 0, PK_ORDINARY, primRecycle, nullptr, 0},
    {"space", 0, PK_ORDINARY, primSpace, nullptr, 0},
    {"freespace", 0, PK_ORDINARY, primFreespace, nullptr, 0},
};

}  // namespace

const PrimitiveTable storePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
