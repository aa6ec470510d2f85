// The definition loader: walks a text of definitions line by line and
// makes every definition it finds; it never runs instructions.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// A procedure's input count lives in the low byte of its count word: a
// definition with more inputs is refused.
constexpr int32_t kMaxProcedureInputs = 255;

// Names made by the latest loadCoreDefinitions, in order ([] when none).
extern Value definedNames;

// Makes every to ... end block, define, make-object and object line of the
// text under definitionKey; redefinition replaces. A definition with more
// than kMaxProcedureInputs inputs is passed over.
void loadDefinitions(const char* text);
// Makes only the to ... end blocks, under key; refuses to redefine and
// reports unbalanced brackets and unclosed bars after storing each one; a
// definition with too many inputs stops the load, before it is stored,
// with "@ does not like ! as input" naming it.
void loadCoreDefinitions(const char* text, int32_t key);
int findDefinitionStart();
const char* findEndLine();
void readDefinition(const char* endAt);
// Forgets definedNames without releasing it (start-up, after the value
// store is rebuilt).
void resetDefinedNames();
