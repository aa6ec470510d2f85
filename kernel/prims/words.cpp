// Word, character and conversion primitives.
#include "kernel/prims/families.h"

namespace {

const PrimitiveRow kRows[] = {
    {nullptr, 0, PK_ORDINARY, nullptr, nullptr, 0},
};

}  // namespace

const PrimitiveTable wordPrimitives{kRows, 0};
