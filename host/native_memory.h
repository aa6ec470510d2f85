// Native memory from Logo: heap blocks, raw copies and fills, peeks and
// pokes of bytes, words, doubles and texts, and a view of the kernel's own
// values and symbols.
#pragma once

#include "kernel/prims/registry.h"

// Rows of the native-memory primitives: the kernel's order binds most of
// them, the host's order "charsize" and "chartype".
extern const PrimitiveTable nativeMemoryPrimitives;
