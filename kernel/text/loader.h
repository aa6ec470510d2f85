// The definition loader: walks a text of definitions line by line and
// makes every definition it finds; it never runs instructions.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

extern Value definedNames;

void loadDefinitions(const char* text);
void loadCoreDefinitions(const char* text, int32_t key);
int findDefinitionStart();
const char* findEndLine();
void readDefinition(const char* endAt);
