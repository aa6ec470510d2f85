// Helpers shared by the list and word primitives: handler-owned values,
// item counts and access to inputs that lie on the ValueStack.
#pragma once

#include <cstdint>

#include "kernel/values/arena.h"
#include "kernel/values/items.h"
#include "kernel/values/value.h"

// A Value owned by one handler frame. It holds its reference across
// allocations like any counted Value, and gives it back however the
// handler is left, an error included.
struct HeldValue {
  Value v{0, 0, 0};
  HeldValue() = default;
  ~HeldValue() { clearValue(&v); }
  HeldValue(const HeldValue&) = delete;
  HeldValue& operator=(const HeldValue&) = delete;
};


// Pops the n inputs of an n-ary call, releasing them.
void dropInputs(int32_t n);
