// The primitives of the Berkeley-dialect object "ucb" alone.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// Whether "clone" is making the object of that dialect (its name, any case).
bool isUcbObjectName(const Value* name);
// Binds the dialect's own primitives under the object's procedure key.
void bindUcbWords(int32_t procedureKey);
