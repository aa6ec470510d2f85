// Objects: namespaces, cloning and asking.
#include "kernel/prims/families.h"

namespace {

const PrimitiveRow kRows[] = {
    {nullptr, 0, PK_ORDINARY, nullptr, nullptr, 0},
};

}  // namespace

const PrimitiveTable objectPrimitives{kRows, 0};
