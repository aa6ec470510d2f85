// What the reflection primitives share with the name primitives: the key
// of an object input, and erasing a definition while keeping its entry.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// Sets the binding of the word under the key to T_NOTHING, so every lookup
// finds no definition; the entry keeps its place in the property store.
// Nothing happens when the word has no entry there.
void eraseDefinition(const Value* word, int32_t key);

// The procedure key of an object input, as popBinding leaves it (a context
// Value: aux the procedure key, data the object's own key).
inline int32_t procedureKeyOf(const Value* binding) { return static_cast<int32_t>(binding->aux); }
