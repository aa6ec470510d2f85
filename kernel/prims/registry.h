// Primitive bindings: how a primitive is bound, the rows each family
// declares, and the registration that walks the fixed orders of names and
// binds each name from its one row.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

using PrimitiveHandler = void (*)();
using NaryHandler = void (*)(int32_t count);

enum PrimitiveKind : uint8_t { PK_ORDINARY, PK_NARY, PK_INFIX, PK_SPECIAL };

// One row of a family's table: everything the binding of the name is made
// from. PK_ORDINARY and PK_INFIX rows set `handler`, PK_NARY rows `nary`,
// PK_SPECIAL rows `state`, the evaluator state the form becomes (an
// S_ name of kernel/eval/states.h); the other fields stay empty.
struct PrimitiveRow {
  const char* name;
  int16_t inputs;  // input count, default count (n-ary) or precedence (infix)
  PrimitiveKind kind;
  PrimitiveHandler handler;
  NaryHandler nary;
  int32_t state;
};

struct PrimitiveTable {
  const PrimitiveRow* rows;
  int32_t count;
};

// The data word of a T_PRIMITIVE or T_NARY binding is an index into these
// tables of routines (a handler address does not fit a 32-bit word). The
// lookups are inline: every primitive call makes one.
constexpr uint32_t kHandlerSlots = 1024;
extern PrimitiveHandler primitiveHandlers[kHandlerSlots];
extern NaryHandler naryHandlers[kHandlerSlots];
extern uint32_t primitiveHandlerCount;
extern uint32_t naryHandlerCount;
inline PrimitiveHandler primitiveHandlerAt(uint32_t index) {
  return index < primitiveHandlerCount ? primitiveHandlers[index] : nullptr;
}
inline NaryHandler naryHandlerAt(uint32_t index) {
  return index < naryHandlerCount ? naryHandlers[index] : nullptr;
}
uint32_t handlerIndex(PrimitiveHandler handler);
uint32_t naryIndex(NaryHandler handler);

void registerPrimitive(const char* name, int16_t inputs, PrimitiveHandler handler);
void registerNary(const char* name, int16_t defaultInputs, NaryHandler handler);
void registerInfix(const char* name, int16_t precedence, PrimitiveHandler handler);
void registerSpecial(const char* name, int16_t inputs, int32_t state);

// Registers the kernel's primitives in their fixed order: fills
// SpecialWords, reads the trace templates, gathers the rows of every
// family (the kernel's, the host's, the host names'), then binds every
// name of the kernel's order, special forms last.
void registerKernelPrimitives();

// Binds one name from its row; the host walks its own orders with it.
// Each row is checked as it is bound (see below).
void registerNamedPrimitive(const char* name);

// Called once every order has been walked: every row gathered must have
// been bound.
void finishPrimitiveRegistration();

// The checks of registration catch faults of the tables, never of Logo
// input, so a failed one ends the process with a message on standard
// error: a name of an order with no row, a name with two rows (a host-name
// row excepted), a name bound twice, a row no order names, a row whose
// handler fields do not fit its kind, a special row whose state is not
// one of the special-form states.

// The kernel's fixed registration order: names only, each bound from its
// row. The order decides symbol ids and the order of listings.
extern const char* const kernelPrimitiveOrder[];
extern const int32_t kernelPrimitiveCount;

// The families of host service files (the TCP channel, files, the clock,
// start-up): the host hands its tables over before start-up, so the kernel
// binds their names in the fixed orders without including host code. A
// host row stands in for the host-name row of its name. A table given again
// is not added twice.
void addHostKernelFamily(const PrimitiveTable* table);
// Takes a host family out again, so that its names fall back to their
// pending rows (the registration tests, which need such names).
void removeHostKernelFamily(const PrimitiveTable* table);

// The handler of the host-name rows, for names no host family provides: ErrorCode 7, "I don't know how to" the name being called.
void primNotYet();

// The instruction lists run around a traced procedure, overwritten in
// place at each use: TraceStart 0 0 0 and TraceEnd 0 0 0 0 0.
extern Value traceStartTemplate;
extern Value traceEndTemplate;
