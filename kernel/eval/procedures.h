// Procedures and dynamically scoped variables: finding a definition,
// binding inputs and locals, and reading and writing variables.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// The count word of a callable word: bits 0-7 inputs, kTraceBit,
// kBreakBit; 0 when the word names nothing callable. A Process's pending
// word carries the trace bit of the procedure it calls.
constexpr uint32_t kTraceBit = 0x4000;
constexpr uint32_t kBreakBit = 0x8000;
constexpr uint32_t kUntraceMask = 0xFFFF & ~kTraceBit;
constexpr uint32_t kUnbreakMask = 0xFFFF & ~kBreakBit;
uint32_t inputCount(const Value* word);
// The count word of a binding the word was found to have.
uint32_t countWordOfBinding(const Value* binding);
// The definition or primitive binding of a word in the current context.
void lookupDefinition(const Value* word, Value* dst);
// The same binding where it is stored (nullptr for none): good until the
// next change of a binding.
const Value* definitionOf(const Value* word);
// The current Process's binding cell of a name, created holding T_FREE.
Value* bindingCell(const Value* name);
// Process binding, then the object's variable, then the sender's.
void readVariable(const Value* name, Value* dst);
// The name (a word, quoted or dotted) replaced by its variable's value as
// readVariable finds it; false, the name left as it is, when it has none.
bool readVariableOver(Value* name);
void writeVariable(const Value* name, const Value* value);
// Where writeVariable would store the name's value: the Process binding or
// else the object's variable; nullptr when the write would make a new
// variable. Good until the next change of a binding.
Value* variableToWrite(const Value* name);
// Makes the name a local of the nearest procedure frame.
void bindLocal(const Value* name, const Value* value);
void setDefinitionFlag(const Value* word, int32_t key, uint32_t bits);
void clearDefinitionFlag(const Value* word, int32_t key, uint32_t mask);
