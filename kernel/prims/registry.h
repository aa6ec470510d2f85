// Primitive bindings: how a primitive is bound, the rows each family
// declares, and the kernel's fixed registration order.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

using PrimitiveHandler = void (*)();
using NaryHandler = void (*)(int32_t count);

enum PrimitiveKind : uint8_t { PK_ORDINARY, PK_NARY, PK_INFIX, PK_SPECIAL };

// One row of a family's table. For PK_SPECIAL rows `code` is the
// special-form code; for the others one of the two handlers is set.
struct PrimitiveRow {
  const char* name;
  int16_t inputs;  // input count, default count (n-ary) or precedence (infix)
  PrimitiveKind kind;
  PrimitiveHandler handler;
  NaryHandler nary;
  int32_t code;
};

struct PrimitiveTable {
  const PrimitiveRow* rows;
  int32_t count;
};

// The data word of a T_PRIMITIVE or T_NARY binding is an index into these
// tables of routines (a handler address does not fit a 32-bit word).
PrimitiveHandler primitiveHandlerAt(uint32_t index);
NaryHandler naryHandlerAt(uint32_t index);
uint32_t handlerIndex(PrimitiveHandler handler);
uint32_t naryIndex(NaryHandler handler);

void registerPrimitive(const char* name, int16_t inputs, PrimitiveHandler handler);
void registerNary(const char* name, int16_t defaultInputs, NaryHandler handler);
void registerInfix(const char* name, int16_t precedence, PrimitiveHandler handler);
void registerSpecial(const char* name, int16_t inputs, int32_t code);

void registerKernelPrimitives();
