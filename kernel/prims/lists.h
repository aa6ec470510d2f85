// What the list and word primitives share: handler-owned values
// (values/held_value.h), a list's items (values/items.h), and the end of
// an n-ary call's inputs.
#pragma once

#include <cstdint>

#include "kernel/values/arena.h"
#include "kernel/values/held_value.h"
#include "kernel/values/items.h"
#include "kernel/values/value.h"

// Pops the n inputs of an n-ary call, releasing them.
void dropInputs(int32_t n);
