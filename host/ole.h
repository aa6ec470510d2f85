// The OLE text conversions: the kernel's 8-bit texts to and from UTF-16.
#pragma once

#include "kernel/prims/registry.h"

// Rows of "unicode" and "esw".
extern const PrimitiveTable olePrimitives;
