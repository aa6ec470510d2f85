// Whole files and source loading.
#pragma once

#include <cstddef>

#include "kernel/prims/registry.h"

// Rows of the file primitives of the host's order.
extern const PrimitiveTable filePrimitives;

// Scrambles or descrambles (the same operation) the bytes in place; byte i
// of a scrambled source is text byte i combined with the phrase and mask.
void scrambleBuffer(char* bytes, size_t length);
