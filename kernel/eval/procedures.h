// Procedures and dynamically scoped variables: finding a definition,
// binding inputs and locals, and reading and writing variables.
#pragma once

#include <cstdint>

#include "kernel/eval/process.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/value.h"

// The count word of a callable word: bits 0-7 inputs, kTraceBit,
// kBreakBit; 0 when the word names nothing callable. A Process's pending
// word carries the trace bit of the procedure it calls.
constexpr uint32_t kTraceBit = 0x4000;
constexpr uint32_t kBreakBit = 0x8000;
constexpr uint32_t kUntraceMask = 0xFFFF & ~kTraceBit;
constexpr uint32_t kUnbreakMask = 0xFFFF & ~kBreakBit;
uint32_t inputCount(const Value* word);

// What a word names in one context: its definition and what gives its
// input count (nullptr for none), as found in the entries. The words of
// the running lists come back again and again, so the last answer for
// each is kept while no entry has been inserted, removed or made to hold
// nothing or something after nothing, and the context is the same; the
// values are read from the entries at every use.
struct Resolution {
  uint64_t links;    // 64 bits: a count that never comes round again
  uint64_t context;  // procedure key and object id, compared as one
  uint16_t symbol;
  const Value* definition;
  const Value* callable;
};
constexpr uint32_t kResolutions = 1024;
extern Resolution resolutions[kResolutions];
uint64_t contextPair(const Value& context);
[[gnu::noinline]] const Resolution& resolveAgain(Resolution& r, uint16_t symbol);

[[gnu::always_inline]] inline const Resolution& resolve(const Value* word) {
  uint16_t symbol = wordSymbol(word);
  Resolution& r = resolutions[symbol & (kResolutions - 1)];
  const Value& context = currentProcess->context;
  uint64_t pair = static_cast<uint64_t>(contextKey(context)) | static_cast<uint64_t>(contextObject(context)) << 32;
  if (r.links == entryLinks && r.symbol == symbol && r.context == pair) [[likely]]
    return r;
  return resolveAgain(r, symbol);
}
// The count word of a binding the word was found to have: a
// definition's is the data of its first element.
inline uint32_t countWordOfBinding(const Value* found) {
  if (found->type == T_LIST) {
    if (nodeTable[found->data].length - static_cast<int32_t>(found->aux) < 1) return 0;
    return nodeSlots(found->data)[found->aux].data;
  }
  if (found->type == T_OBJECT) return (contextObject(currentProcess->context) & OWN_NAMESPACE) == 0 ? 1 : 0;
  if (found->type >= T_PRIMITIVE && found->type <= T_OLEPRIM) return found->aux;
  return 0;
}

// The same binding where it is stored (nullptr for none): good until the
// next change of a binding.
[[gnu::always_inline]] inline const Value* definitionOf(const Value* word) {
  if (word->type != T_WORD) return nullptr;
  return resolve(word).definition;
}
// The definition or primitive binding of a word in the current context.
inline void lookupDefinition(const Value* word, Value* dst) {
  const Value* found = definitionOf(word);
  if (found == nullptr) {
    setValue(T_NOTHING, 0, 0, dst);
    return;
  }
  copyValue(found, dst);
}

// ---- Variables ------------------------------------------------------------
// A procedure's inputs and locals are found inline by the entry memo; the
// rest of a lookup goes by the name's place, out of line.

// The entry of the name under the current Process's slot when the entry
// memo has it, else 0 (which says nothing about the store).
inline int16_t rememberedCell(const Value* name) { return rememberedEntryId(wordSymbol(name), currentProcess->slot); }
// A binding cell that holds a value (not T_FREE), else nullptr.
inline Value* boundCell(int16_t cell) {
  if (cell == 0) return nullptr;
  Value* v = entryValue(cell);
  return v->type == T_FREE ? nullptr : v;
}
// The out-of-line roads of the lookups below.
Value* cellByPlace(const Value* name);
const Value* valueByPlace(const Value* name);
Value* writeTargetByPlace(const Value* name);

// The current Process's binding cell of a name, created holding T_FREE.
inline Value* bindingCell(const Value* name) {
  int16_t e = rememberedCell(name);
  if (e != 0) [[likely]]
    return entryValue(e);
  return cellByPlace(name);
}
// The value of the name's variable: the Process binding, then the
// object's variable, then the sender's; nullptr for none. Good until the
// next change of a binding.
inline const Value* variableValue(const Value* name) {
  if (const Value* cell = boundCell(rememberedCell(name))) [[likely]]
    return cell;
  return valueByPlace(name);
}
// The same value copied into dst, or T_NOTHING.
void readVariable(const Value* name, Value* dst);
// The name (a word, quoted or dotted) replaced by its variable's value as
// readVariable finds it; false, the name left as it is, when it has none.
inline bool readVariableOver(Value* name) {
  const Value* found = variableValue(name);
  if (found == nullptr) return false;
  copyValue(found, name);
  return true;
}
void writeVariable(const Value* name, const Value* value);
// Where writeVariable would store the name's value: the Process binding or
// else the object's variable; nullptr when the write would make a new
// variable. Good until the next change of a binding.
inline Value* variableToWrite(const Value* name) {
  if (Value* cell = boundCell(rememberedCell(name))) [[likely]]
    return cell;
  return writeTargetByPlace(name);
}

// Makes the name a local of the nearest procedure frame.
void bindLocal(const Value* name, const Value* value);
void setDefinitionFlag(const Value* word, int32_t key, uint32_t bits);
void clearDefinitionFlag(const Value* word, int32_t key, uint32_t mask);

// ---- Taking a procedure frame apart ----------------------------------------
// Inline: every return runs these.

// An old value goes back into its name's binding cell, leaving its slot.
[[gnu::always_inline]] inline void putBackOldValue(Value* cell, Value* old) {
  releaseValue(*cell);
  *cell = *old;
  old->type = T_EMPTY;
}

// Puts back the old values of the first k names bound by a frame, whose
// names and old values lie at `names` and `olds`, the last of them first,
// each old value leaving its slot as it goes back. A name whose cell the
// entry memo has (the common case) is read where it lies; any other goes
// through reg_second, where the cell is found or made: should its entry
// fail to be made, what lies below is a run of plain entries that the
// error's unwinding drops, and reg_second holds the name. Names hold no
// reference as a rule; one that does is moved out like the others.
// Entries keep their places, so the slot addresses stay good across the
// search.
[[gnu::always_inline]] inline void restoreBoundNames(Value* names, Value* olds, int32_t k) {
  while (k > 0) {
    --k;
    Value* cell;
    int16_t e = isCounted(names[k].type) ? 0 : rememberedCell(&names[k]);
    if (e != 0) [[likely]] {
      cell = entryValue(e);
    } else {
      moveValue(&names[k], &reg_second);
      cell = bindingCell(&reg_second);
    }
    putBackOldValue(cell, &olds[k]);
  }
}

// The head of the ProcedureFrame on top, read and cleared in place: the
// caller's instructions and procedure go back to the Process. Leaves the
// top at the count and gives the number of names the frame bound, whose
// entries (names, then old values) lie below it.
[[gnu::always_inline]] inline int32_t takeFrameHeadApart() {
  Process* p = currentProcess;
  Value* frame = watchedVector.cursor - 4;  // the count, instructions, procedure, T_FRAME
  p->frameBase = static_cast<int16_t>(frame[3].data);
  int32_t n = static_cast<int32_t>(frame[0].data);
  releaseValue(p->procedure);
  p->procedure = frame[2];
  releaseValue(p->instructions);
  p->instructions = frame[1];
  frame[1].type = T_EMPTY;  // the count and the marker hold no reference
  frame[2].type = T_EMPTY;
  watchedVector.cursor = frame;
  p->pending = static_cast<uint32_t>(n);
  return n;
}
