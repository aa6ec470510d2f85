// The primitive families: each family file ends with its table of rows,
// and registration binds the names of the fixed orders from them.
#pragma once

#include "kernel/prims/registry.h"

extern const PrimitiveTable arithmeticPrimitives;   // arith.cpp
extern const PrimitiveTable listPrimitives;         // lists.cpp
extern const PrimitiveTable wordPrimitives;         // words.cpp
extern const PrimitiveTable namePrimitives;         // names.cpp
extern const PrimitiveTable reflectionPrimitives;   // reflection.cpp
extern const PrimitiveTable storePrimitives;        // store.cpp
extern const PrimitiveTable objectPrimitives;       // objects.cpp
extern const PrimitiveTable processPrimitives;      // processes.cpp
extern const PrimitiveTable specialFormPrimitives;  // state_words.cpp
// The names whose handlers the host brings; a host family's row stands in
// for the row here (host_names.cpp).
extern const PrimitiveTable hostNamePrimitives;
