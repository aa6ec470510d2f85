// Names, variables and definitions primitives.
#include "kernel/prims/families.h"

namespace {

const PrimitiveRow kRows[] = {
    {nullptr, 0, PK_ORDINARY, nullptr, nullptr, 0},
};

}  // namespace

const PrimitiveTable namePrimitives{kRows, 0};
