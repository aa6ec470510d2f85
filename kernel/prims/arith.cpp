// Arithmetic, comparison and logic primitives.
#include "kernel/prims/families.h"

namespace {

const PrimitiveRow kRows[] = {
    {nullptr, 0, PK_ORDINARY, nullptr, nullptr, 0},
};

}  // namespace

const PrimitiveTable arithmeticPrimitives{kRows, 0};
