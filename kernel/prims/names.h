// What the reflection primitives share with the name primitives: erasing
// a definition while keeping its property entry.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// Sets the binding of the word under the key to T_NOTHING, so every lookup
// finds no definition; the entry keeps its place in the property store.
// Nothing happens when the word has no entry there.
void eraseDefinition(const Value* word, int32_t key);
