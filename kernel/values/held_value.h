// HeldValue: a Value owned by one native frame, given back however the
// frame is left.
#pragma once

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
