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

// Registers the kernel's primitives in their fixed order: fills
// SpecialWords, reads the trace templates, binds every name of the order
// below (handlers from the family tables, a "not yet" handler for a name no
// family provides), then the special forms.
void registerKernelPrimitives();

// One entry of the kernel's fixed registration order. `inputs` is the
// input count, the default count (n-ary) or the precedence (infix); `code`
// is the special-form code of PK_SPECIAL entries.
struct KernelPrimitive {
  const char* name;
  PrimitiveKind kind;
  int16_t inputs;
  int32_t code;
};
extern const KernelPrimitive kernelPrimitiveOrder[];
extern const int32_t kernelPrimitiveCount;

// Names of the kernel's order whose handlers live in the host (the TCP and
// serial channel, native memory): the host hands its tables over before
// start-up, so the kernel binds them in its own order without including
// host code. A table given again is not added twice.
void addHostKernelFamily(const PrimitiveTable* table);

// The row of the name in the table, or nullptr.
const PrimitiveRow* findPrimitiveRow(const PrimitiveTable* table, const char* name);

// Handlers for names whose family is not there yet: ErrorCode 7,
// "I don't know how to" the name being called.
void primNotYet();
void primNotYetNary(int32_t count);

// The instruction lists run around a traced procedure, overwritten in
// place at each use: TraceStart 0 0 0 and TraceEnd 0 0 0 0 0.
extern Value traceStartTemplate;
extern Value traceEndTemplate;
