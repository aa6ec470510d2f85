// Reflection, trace and error primitives.
#include "kernel/prims/families.h"

namespace {

const PrimitiveRow kRows[] = {
    {nullptr, 0, PK_ORDINARY, nullptr, nullptr, 0},
};

}  // namespace

const PrimitiveTable reflectionPrimitives{kRows, 0};
