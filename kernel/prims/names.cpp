// Names, variables and definitions: assignment and lookup through the
// three scopes of a variable, listing and clearing an object's variables,
// records kept in plain lists, and defining, testing, copying and erasing
// the definitions of objects.
//
// A record is a list [header key1 value1 key2 value2 ...] viewed from its
// cursor. Records change in place: every holder of the vector sees it.
#include "kernel/prims/names.h"

#include <iterator>
#include <string>
#include <vector>

#include "kernel/eval/procedures.h"
#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/symbols/properties.h"
#include "kernel/text/loader.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/printer.h"
#include "kernel/values/sharing.h"

void eraseDefinition(const Value* word, int32_t key) {
  int16_t entry = findEntry(word, storedKey(key));
  if (entry == 0) return;
  setValue(T_NOTHING, 0, 0, entryValue(entry));
  ++entryLinks;  // the lookups kept by entry find the word gone
}

namespace {

// ---------------------------------------------------------------------------
// Outputs and shared steps

// "! has no value", naming the word.
[[noreturn]] void noValue(const Value* word) {
  raiseErrorWith(ERR_HAS_NO_VALUE_RESULT, word);
}

// The key of the current object's own variables ("sys": the globals).
int32_t objectVariables() { return storedKey(~static_cast<int32_t>(contextObject(currentProcess->context))); }

// The key of the variables listed and cleared for an object.
int32_t variableKeyOf(const Value* binding) { return storedKey(~procedureKeyOf(binding)); }

bool hasBinding(const Value* word, int32_t key) {
  HeldValue binding;
  getProperty(word, &binding.v, storedKey(key));
  return binding.v.type != T_NOTHING;
}

// Runs the step on a copy of the word, or of each item of the list in turn
// (one at a time: the step may allocate).
template <typename Step>
void forEachName(const Value* words, Step step) {
  if (words->type != T_LIST) {
    HeldValue word;
    copyValue(words, &word.v);
    step(&word.v);
    return;
  }
  HeldValue rest;
  copyValue(words, &rest.v);
  HeldValue item;
  while (rest.v.type == T_LIST) {
    nextElement(&rest.v, &item.v);
    step(&item.v);
  }
}

// ---------------------------------------------------------------------------
// Records

// Position (from the cursor) of the first key equal to `key`, or -1. Keys
// lie at positions 1, 3, 5 ...; a last key with no value after it is found
// like any other, so a caller must check that its value exists.
int32_t recordKey(const Value* record, const Value* key) {
  int32_t n = itemsLeft(record);
  for (int32_t k = 1; k < n; k += 2)
    if (valuesEqual(key, itemAt(record, k))) return k;
  return -1;
}

bool hasValueAfter(const Value* record, int32_t k) { return k >= 0 && k + 1 < itemsLeft(record); }

// The item after a found key becomes the value; a key found without one
// gets it appended, and an absent key is appended with it. The empty list
// has no vector that holders share, so it cannot be changed in place.
void recordMake(Value* record, const Value* key, const Value* value) {
  if (record->type != T_LIST) rejectInput(record);
  int32_t k = recordKey(record, key);
  ownVector(record->data);
  if (hasValueAfter(record, k)) {
    copyValue(value, itemAt(record, k + 1));
    return;
  }
  if (k < 0) appendValue(key, record);
  appendValue(value, record);
}

// "make" with a list [variable key] as its name: the variable must hold a
// record of complete pairs.
void makeInRecord(const Value* path, const Value* value) {
  if (itemsLeft(path) < 2) rejectInput(path);
  HeldValue variable;
  copyValue(itemAt(path, 0), &variable.v);
  toWord(&variable.v);
  HeldValue key;
  copyValue(itemAt(path, 1), &key.v);
  HeldValue record;
  readVariable(&variable.v, &record.v);
  if (record.v.type != T_LIST || itemsLeft(&record.v) % 2 == 0) noValue(&variable.v);
  recordMake(&record.v, &key.v, value);
}

// "rthing"
void primRthing() {
  HeldValue key;
  popValue(&key.v);
  HeldValue record;
  popList(&record.v);
  int32_t k = recordKey(&record.v, &key.v);
  if (!hasValueAfter(&record.v, k)) {
    clearValue(&reg_result);
    return;
  }
  copyValue(itemAt(&record.v, k + 1), &reg_result);
}

// "rmake"
void primRmake() {
  HeldValue value;
  popValue(&value.v);
  HeldValue key;
  popValue(&key.v);
  HeldValue record;
  popList(&record.v);
  recordMake(&record.v, &key.v, &value.v);
  outputNothing();
}

// "rremove": the positions removed are those found, counted from the
// cursor, whatever part of the vector lies before it.
void primRremove() {
  HeldValue key;
  popValue(&key.v);
  HeldValue record;
  popList(&record.v);
  int32_t k = recordKey(&record.v, &key.v);
  if (k >= 0) {
    int32_t at = static_cast<int32_t>(record.v.aux) + k;
    if (hasValueAfter(&record.v, k)) removeAt(&record.v, at + 1);
    removeAt(&record.v, at);
  }
  outputNothing();
}

// ---------------------------------------------------------------------------
// Variables

// "make" with any name: a word made of it, a new variable, or a record.
[[gnu::noinline]] void makeByCopy() {
  HeldValue value;
  popValue(&value.v);
  HeldValue name;
  popValue(&name.v);
  if (name.v.type == T_LIST) {
    makeInRecord(&name.v, &value.v);
  } else {
    toWord(&name.v);
    writeVariable(&name.v, &value.v);
  }
  outputNothing();
}

// "make": a word naming a variable that exists takes the value off the
// stack.
void primMake() {
  const Value* word = stackEntry(1);
  if (word->type == T_WORD) [[likely]] {
    if (Value* target = variableToWrite(word)) {
      moveValue(stackEntry(0), target);
      popSlot();  // emptied by the move
      popSlot();  // the word holds no reference
      return;     // reg_result holds nothing, as the call left it
    }
  }
  makeByCopy();
}

// "name": the value comes first.
void primName() {
  HeldValue name;
  popWord(&name.v);
  HeldValue value;
  popValue(&value.v);
  writeVariable(&name.v, &value.v);
  outputNothing();
}

// "thing"
void primThing() {
  HeldValue name;
  popKnownWord(&name.v);
  readVariable(&name.v, &reg_result);
  if (reg_result.type == T_NOTHING) noValue(&name.v);
}

// "gmake": the current object's variable, past any binding of the Process.
void primGmake() {
  HeldValue value;
  popValue(&value.v);
  HeldValue name;
  popWord(&name.v);
  putProperty(&value.v, &name.v, objectVariables());
  outputNothing();
}

// "gthing"
void primGthing() {
  HeldValue name;
  popKnownWord(&name.v);
  getProperty(&name.v, &reg_result, objectVariables());
  if (reg_result.type == T_NOTHING) noValue(&name.v);
}

// "gname?"
void primGnamep() {
  HeldValue name;
  popValue(&name.v);
  outputBoolean(toKnownWord(&name.v) && hasBinding(&name.v, objectVariables()));
}

// "local"
void primLocal() {
  HeldValue names;
  popNonEmpty(&names.v);
  if (currentProcess->procedure.type == T_EMPTY) raiseError(ERR_ONLY_IN_PROC);
  const Value nothing{T_NOTHING, 0, 0};
  forEachName(&names.v, [&](Value* word) {
    toWord(word);
    bindLocal(word, &nothing);
  });
  outputNothing();
}

// ---------------------------------------------------------------------------
// Listing and clearing an object's variables

// Set for the duration of a walk (its routine takes only the key).
std::vector<uint16_t>* collectedNames = nullptr;

void collectName(int32_t) { collectedNames->push_back(foldedId(symbolOf(reg_result))); }

// The folded ids of the variables under the complement of the key, taken
// before any is touched: the walk follows chains that removal relinks.
std::vector<uint16_t> variablesOf(int32_t procedureKey) {
  std::vector<uint16_t> found;
  collectedNames = &found;
  forEachVariable(procedureKey, collectName);
  collectedNames = nullptr;
  return found;
}

// The Process's own binding when it has one in use (a local never set
// holds T_NOTHING and is skipped), else the property under the key.
void listedValue(const Value* word, int32_t variableKey, Value* dst) {
  int16_t own = findEntry(word, currentProcess->slot);
  if (own != 0 && entryValue(own)->type != T_FREE)
    copyValue(entryValue(own), dst);
  else
    getProperty(word, dst, variableKey);
}

bool printsWithoutQuote(const Value* v) {
  return v->type == T_LIST || v->type == T_EMPTY || v->type == T_NUMBER;
}

// One line: make "word value, the value quoted unless it is a list or a
// number, then a carriage return and a line feed.
void writeMakeLine(const std::string& prefix, const Value* word, const Value* value) {
  writeText(prefix.c_str());
  printValue(word);
  writeText(" ");
  if (!printsWithoutQuote(value)) writeText("\"");
  printValue(value);
  writeText("\r\n");
}

// The text of message 0 ("make" and an opening quote), copied: the
// capture may move the table's vectors.
std::string makePrefix() {
  if (messageTable.type != T_LIST || nodeTable[messageTable.data].length < 3) return "make \"";
  return valueText(nodeSlots(messageTable.data) + 2);
}

// "names"
void primNames() {
  HeldValue object;
  popBinding(&object.v);
  int32_t variableKey = variableKeyOf(&object.v);
  std::vector<uint16_t> names = variablesOf(procedureKeyOf(&object.v));
  std::string prefix = makePrefix();
  Restore<int32_t> bars(printer.barsFlag, 1);
  beginCapture();
  HeldValue value;
  for (uint16_t id : names) {
    Value word{T_WORD, 0, static_cast<uint32_t>(id) << 16 | id};
    listedValue(&word, variableKey, &value.v);
    if (value.v.type != T_NOTHING) writeMakeLine(prefix, &word, &value.v);
  }
  endCapture(&reg_result);
}

// "clearnames"
void primClearnames() {
  HeldValue object;
  popBinding(&object.v);
  int32_t variableKey = variableKeyOf(&object.v);
  for (uint16_t id : variablesOf(procedureKeyOf(&object.v))) removePropertyId(id, variableKey);
  outputNothing();
}

// "clearname"
void primClearname() {
  HeldValue names;
  popNonEmpty(&names.v);
  HeldValue object;
  popBinding(&object.v);
  int32_t variableKey = variableKeyOf(&object.v);
  forEachName(&names.v, [&](Value* word) {
    if (toKnownWord(word)) removeProperty(word, variableKey);
  });
  outputNothing();
}

// ---------------------------------------------------------------------------
// Definitions

// "define": one new list, a T_INT count cell, the input names, the body.
void primDefine() {
  HeldValue body;
  popList(&body.v);
  HeldValue inputs;
  popList(&inputs.v);
  HeldValue name;
  popWord(&name.v);
  HeldValue object;
  popBinding(&object.v);
  int32_t n = itemsLeft(&inputs.v);
  if (n > kMaxProcedureInputs) rejectInput(&inputs.v);
  int32_t m = itemsLeft(&body.v);
  HeldValue definition;
  newList(&definition.v, 1 + n + m, T_LIST);
  Value* out = nodeSlots(definition.v.data);
  setValue(T_INT, 0, static_cast<uint32_t>(n), out);
  for (int32_t i = 0; i < n; ++i) copyValue(itemAt(&inputs.v, i), out + 1 + i);
  for (int32_t i = 0; i < m; ++i) copyValue(itemAt(&body.v, i), out + 1 + n + i);
  putProperty(&definition.v, &name.v, storedKey(procedureKeyOf(&object.v)));
  outputNothing();
}

// "defined?"
void primDefinedp() {
  HeldValue word;
  popValue(&word.v);
  HeldValue object;
  popBinding(&object.v);
  outputBoolean(toKnownWord(&word.v) && hasBinding(&word.v, procedureKeyOf(&object.v)));
}

// "copydef": the binding itself is shared, whatever its kind.
void primCopydef() {
  HeldValue to;
  popWord(&to.v);
  HeldValue toObject;
  popBinding(&toObject.v);
  HeldValue from;
  popWord(&from.v);
  HeldValue fromObject;
  popBinding(&fromObject.v);
  HeldValue binding;
  getProperty(&from.v, &binding.v, storedKey(procedureKeyOf(&fromObject.v)));
  if (binding.v.type == T_NOTHING) rejectInput(&from.v);
  putProperty(&binding.v, &to.v, storedKey(procedureKeyOf(&toObject.v)));
  outputNothing();
}

// "eraseproc"
void primEraseproc() {
  HeldValue word;
  popValue(&word.v);
  HeldValue object;
  popBinding(&object.v);
  if (toKnownWord(&word.v)) eraseDefinition(&word.v, procedureKeyOf(&object.v));
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"copydef", 4, PK_ORDINARY, primCopydef, nullptr, 0},
    {"names", 1, PK_ORDINARY, primNames, nullptr, 0},
    {"clearnames", 1, PK_ORDINARY, primClearnames, nullptr, 0},
    {"clearname", 2, PK_ORDINARY, primClearname, nullptr, 0},
    {"local", 1, PK_ORDINARY, primLocal, nullptr, 0},
    {"gmake", 2, PK_ORDINARY, primGmake, nullptr, 0},
    {"gthing", 1, PK_ORDINARY, primGthing, nullptr, 0},
    {"gname?", 1, PK_ORDINARY, primGnamep, nullptr, 0},
    {"make", 2, PK_ORDINARY, primMake, nullptr, 0},
    {"name", 2, PK_ORDINARY, primName, nullptr, 0},
    {"thing", 1, PK_ORDINARY, primThing, nullptr, 0},
    {"defined?", 2, PK_ORDINARY, primDefinedp, nullptr, 0},
    {"define", 4, PK_ORDINARY, primDefine, nullptr, 0},
    {"rthing", 2, PK_ORDINARY, primRthing, nullptr, 0},
    {"rmake", 3, PK_ORDINARY, primRmake, nullptr, 0},
    {"rremove", 2, PK_ORDINARY, primRremove, nullptr, 0},
    {"eraseproc", 2, PK_ORDINARY, primEraseproc, nullptr, 0},
};

}  // namespace

const PrimitiveTable namePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
