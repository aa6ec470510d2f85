// The primitive families: each family file ends with its table of rows,
// and the registration order walks them by name.
#pragma once

#include "kernel/prims/registry.h"

extern const PrimitiveTable arithmeticPrimitives;  // arith.cpp
extern const PrimitiveTable listPrimitives;        // lists.cpp
extern const PrimitiveTable wordPrimitives;        // words.cpp
extern const PrimitiveTable namePrimitives;        // names.cpp
extern const PrimitiveTable reflectionPrimitives;  // reflection.cpp
extern const PrimitiveTable storePrimitives;       // store.cpp
extern const PrimitiveTable objectPrimitives;      // kernel/eval/objects.cpp
extern const PrimitiveTable processPrimitives;     // kernel/eval/scheduler.cpp
