// COM-style interface calls from Logo: "oleprim" and the calls of the
// bindings it makes, and the class-identifier texts of "euid" and "duid".
#pragma once

#include <cstdint>

#include "kernel/prims/registry.h"
#include "kernel/values/value.h"

// Rows of "oleprim", "euid" and "duid".
extern const PrimitiveTable oleCallPrimitives;

// Calls the method of a T_OLEPRIM binding: pops its inputs (the interface
// pointer first), converts word inputs to UTF-16, gives the signed 32-bit
// result.
int64_t oleCall(const Value* binding);
