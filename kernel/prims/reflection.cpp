// Reflection, trace and error primitives: listing an object's definitions
// and a procedure's inputs, the trace and break flags and the call trace,
// loading definitions from text, raising the kernel's errors and reading
// its messages, the fixed words, the turn delay, and native addresses of
// texts and of the case table.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/eval/procedures.h"
#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/hooks.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/prims/names.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/values/chars.h"
#include "kernel/values/kernel_params.h"

namespace {

// Whether the kernel runs inside a host that downloads its data; nothing
// in this kernel sets it.
const int32_t pluginFlag = 0;


// ---------------------------------------------------------------------------
// Outputs and shared steps

// The inputs "object known-word" of the definition primitives, popped in
// that order's reverse (the word lies on top).
struct ObjectAndWord {
  HeldValue word;
  HeldValue object;
  ObjectAndWord() {
    popKnownWord(&word.v);
    popBinding(&object.v);
  }
  int32_t key() const { return procedureKeyOf(&object.v); }
};

// reg_result := a long word holding the text (a NUL ends it).
void outputText(const char* text, size_t length) {
  HeldValue word;
  makeTextValue(&word.v, static_cast<uint32_t>(length));
  std::memcpy(nodeText(word.v.data), text, length);
  moveValue(&word.v, &reg_result);
}

// Runs a lookup as if the Process were in another context, and puts the
// context back however the lookup is left.
struct ContextScope {
  Value saved;
  ContextScope(uint32_t procedureKey, uint32_t objectId) : saved(currentProcess->context) {
    currentProcess->context = Value{T_NUMBER, procedureKey, objectId};
  }
  ~ContextScope() { currentProcess->context = saved; }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;
};

// The element of the message table at index i (from 0), or nullptr.
const Value* messageItem(int32_t i) {
  if (messageTable.type != T_LIST || i < 0 || i >= nodeTable[messageTable.data].length) return nullptr;
  return nodeSlots(messageTable.data) + i;
}

// ---------------------------------------------------------------------------
// Reflection on definitions

// "primitives": every word with a binding under the object's procedure key,
// in the store's walk order; object names (a pseudo-word) are passed over.
void primPrimitives() {
  HeldValue object;
  popBinding(&object.v);
  int32_t key = storedKey(procedureKeyOf(&object.v));
  std::vector<uint16_t> found;
  forEachEntry([&](int16_t e) {
    const PropertyEntry& entry = propertyStore.propertyEntries[e];
    uint16_t symbol = static_cast<uint16_t>(entry.symbol);
    if (entry.key == key && (symbol >> 8) != 0 && entry.value.type != T_NOTHING) found.push_back(symbol);
  });
  if (found.empty()) {
    clearValue(&reg_result);
    return;
  }
  HeldValue list;
  newList(&list.v, static_cast<int32_t>(found.size()), T_LIST);
  Value* out = nodeSlots(list.v.data);
  for (size_t i = 0; i < found.size(); ++i)
    out[i] = Value{T_WORD, 0, static_cast<uint32_t>(found[i]) << 16 | found[i]};
  moveValue(&list.v, &reg_result);
}

// "getnargs": asked in the object's own context, so an object whose key has
// its own namespace answers only for its own definitions.
void primGetnargs() {
  ObjectAndWord in;
  uint32_t count;
  {
    ContextScope scope(contextKey(in.object.v), contextKey(in.object.v));
    count = inputCount(&in.word.v);
  }
  outputNumber(count & 0xFF);
}

// "getarglist": the input names of a procedure list; any other binding (a
// primitive, an object name, nothing) has none to give.
void primGetarglist() {
  ObjectAndWord in;
  HeldValue definition;
  {
    ContextScope scope(contextKey(in.object.v), contextObject(currentProcess->context));
    lookupDefinition(&in.word.v, &definition.v);
  }
  int32_t items = itemsLeft(&definition.v);
  int32_t n = items > 0 ? std::min(static_cast<int32_t>(itemAt(&definition.v, 0)->data & 0xFF), items - 1) : 0;
  if (n == 0) {
    clearValue(&reg_result);
    return;
  }
  HeldValue names;
  newList(&names.v, n, T_LIST);
  for (int32_t i = 0; i < n; ++i) copyValue(itemAt(&definition.v, 1 + i), nodeSlots(names.v.data) + i);
  moveValue(&names.v, &reg_result);
}

// The pending word saved below the innermost procedure frame (the
// caller's, a T_INT; below it lies its callWord), or -1 when no procedure
// is running.
int32_t savedPendingOfProcedure() {
  if (currentProcess->procedure.type == T_EMPTY) return -1;
  ProcedureFrame frame = frameBelow(procedureFrameTop());
  if (frame.marker < 3) return -1;
  int32_t n = frame.inputCount();
  int32_t at = frame.belowIndex(n);
  if (n < 0 || at < 0) return -1;
  return static_cast<int32_t>(frame.entry(at)->data);
}

// "expected-to-output?": false at top level, where no caller waits.
void primExpectedToOutput() {
  int32_t pending = savedPendingOfProcedure();
  outputBoolean(pending > 0 && (pending & 0xFF) != 0);
}

// ---------------------------------------------------------------------------
// Flags and trace

// "trace" and "bpt": a word with no binding there is refused, named.
void setFlag(uint32_t bits) {
  ObjectAndWord in;
  setDefinitionFlag(&in.word.v, in.key(), bits);
  outputNothing();
}

void primTrace() { setFlag(kTraceBit); }
void primBpt() { setFlag(kBreakBit); }

// "untrace"
void primUntrace() {
  ObjectAndWord in;
  clearDefinitionFlag(&in.word.v, in.key(), kUntraceMask);
  outputNothing();
}

// "systemtrace"
void primSystemtrace() {
  printTable.traceFlag = popBoolean();
  outputNothing();
}

// "setdelay"
void primSetdelay() {
  kernelParams.turnDelay = popInteger();
  outputNothing();
}

// ---------------------------------------------------------------------------
// Loading definitions

// The text of a definitions input, long words included; the empty word is
// the empty text (there is nothing in it to define).
std::string popDefinitionText() {
  HeldValue text;
  popValue(&text.v);
  if ((text.v.type == T_WORD || text.v.type == T_STRING) && isEmptyValue(&text.v)) return std::string();
  pushValue(&text.v);
  popWordText(&text.v);
  return valueText(&text.v);
}

// "evalstring"
void primEvalstring() {
  std::string text = popDefinitionText();
  loadDefinitions(text.c_str());
  outputNothing();
}

// "evalcore"
void primEvalcore() {
  std::string text = popDefinitionText();
  HeldValue object;
  popBinding(&object.v);
  loadCoreDefinitions(text.c_str(), procedureKeyOf(&object.v));
  outputNothing();
}

// "proclist": the list itself, shared.
void primProclist() { copyValue(&definedNames, &reg_result); }

// "eraseproclist"
void primEraseproclist() {
  HeldValue object;
  popBinding(&object.v);
  HeldValue rest;
  moveValue(&definedNames, &rest.v);
  HeldValue item;
  while (rest.v.type == T_LIST) {
    nextElement(&rest.v, &item.v);
    if (toKnownWord(&item.v)) eraseDefinition(&item.v, procedureKeyOf(&object.v));
  }
  outputNothing();
}

// ---------------------------------------------------------------------------
// Errors and messages

// "error": the key is looked up first, so a word that is no key is refused
// before the message registers are set.
void primError() {
  HeldValue second;
  popValue(&second.v);
  HeldValue first;
  popValue(&first.v);
  HeldValue key;
  popWord(&key.v);
  int code = codeOfKey(&key.v);
  copyValue(&first.v, &reg_result);
  copyValue(&second.v, &reg_second);
  copyValue(&key.v, &reg_cond);
  raiseError(code);
}

// "getstringerror": the message of the key's entry, filled.
void primGetstringerror() {
  HeldValue r;
  popValue(&r.v);
  HeldValue q;
  popValue(&q.v);
  HeldValue p;
  popValue(&p.v);
  HeldValue key;
  popWord(&key.v);
  const Value* message = messageItem(2 * codeOfKey(&key.v) + 2);
  if (message == nullptr) rejectInput(&key.v);
  std::string text = valueText(message);
  fillTemplate(text.c_str(), &p.v, &q.v, &r.v);
}

// "errorsym"
void primErrorsym() {
  const Value* key = messageItem(2 * lastErrorCode + 1);
  if (key == nullptr) {
    clearValue(&reg_result);
    return;
  }
  copyValue(key, &reg_result);
}

// "errormessage"
void primErrormessage() {
  const char* text = currentProcess->errorText;
  outputText(text, strnlen(text, kErrorTextSize));
}

// "coreerrormessage"
void primCoreerrormessage() {
  const char* text = currentProcess->coreErrorText;
  outputText(text, strnlen(text, kErrorTextSize));
}

// "stringrecord": the table itself, shared.
void primStringrecord() { copyValue(&messageTable, &reg_result); }

// ---------------------------------------------------------------------------
// Other reflection

// "true" and "false"
void primTrue() { outputBoolean(true); }
void primFalse() { outputBoolean(false); }

// "!": takes any value and drops it, so an output can be an instruction.
void primDiscard() {
  HeldValue thing;
  popValue(&thing.v);
  outputNothing();
}

// "setspecialsym": a slot outside the table is refused, naming the index.
void primSetspecialsym() {
  int32_t slot = popIntegerInRange(0, kSpecialWordCount - 1);
  HeldValue word;
  popKnownWord(&word.v);
  specialWords[slot] = word.v.data;
  outputNothing();
}

// "plugin?"
void primPluginp() { outputBoolean(pluginFlag != 0); }

// Addresses are whole native addresses; they fit a double exactly.
double addressNumber(const void* address) {
  return static_cast<double>(reinterpret_cast<uintptr_t>(address));
}

// "stringaddr": valid until the arena is compacted or the word's symbol
// bucket grows.
void primStringaddr() { outputNumber(addressNumber(popText())); }

// "casingaddr"
void primCasingaddr() { outputNumber(addressNumber(lowerTable)); }

// ---------------------------------------------------------------------------
// "readstring": a 4-byte length in network byte order, then that many bytes

void receive(char* buffer, size_t length) {
  if (length == 0) return;
  if (kernelHooks.channelReceive == nullptr || !kernelHooks.channelReceive(buffer, length))
    raiseError(ERR_SYSTEM);
}

// Reads and drops a text that cannot be kept, so its bytes are never taken
// for command lines.
void skipReceived(size_t length) {
  char chunk[4096];
  while (length > 0 && kernelHooks.channelReceive != nullptr) {
    size_t n = std::min(length, sizeof chunk);
    if (!kernelHooks.channelReceive(chunk, n)) return;
    length -= n;
  }
}

void primReadstring() {
  unsigned char header[4];
  receive(reinterpret_cast<char*>(header), sizeof header);
  uint32_t length = static_cast<uint32_t>(header[0]) << 24 | static_cast<uint32_t>(header[1]) << 16 |
                    static_cast<uint32_t>(header[2]) << 8 | header[3];
  if (static_cast<int32_t>(length) < 0) {
    outputNumber(static_cast<int32_t>(length));
    raiseError(ERR_DOES_NOT_LIKE_RESULT);
  }
  HeldValue text;
  Undo skip([length] { skipReceived(length); });
  makeTextValue(&text.v, length);
  skip.dismiss();
  receive(nodeText(text.v.data), length);
  moveValue(&text.v, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"primitives", 1, PK_ORDINARY, primPrimitives, nullptr, 0},
    {"setspecialsym", 2, PK_ORDINARY, primSetspecialsym, nullptr, 0},
    {"true", 0, PK_ORDINARY, primTrue, nullptr, 0},
    {"false", 0, PK_ORDINARY, primFalse, nullptr, 0},
    {"!", 1, PK_ORDINARY, primDiscard, nullptr, 0},
    {"bpt", 2, PK_ORDINARY, primBpt, nullptr, 0},
    {"trace", 2, PK_ORDINARY, primTrace, nullptr, 0},
    {"untrace", 2, PK_ORDINARY, primUntrace, nullptr, 0},
    {"readstring", 0, PK_ORDINARY, primReadstring, nullptr, 0},
    {"evalstring", 1, PK_ORDINARY, primEvalstring, nullptr, 0},
    {"eraseproclist", 1, PK_ORDINARY, primEraseproclist, nullptr, 0},
    {"proclist", 0, PK_ORDINARY, primProclist, nullptr, 0},
    {"evalcore", 2, PK_ORDINARY, primEvalcore, nullptr, 0},
    {"getstringerror", 4, PK_ORDINARY, primGetstringerror, nullptr, 0},
    {"stringaddr", 1, PK_ORDINARY, primStringaddr, nullptr, 0},
    {"errorsym", 0, PK_ORDINARY, primErrorsym, nullptr, 0},
    {"errormessage", 0, PK_ORDINARY, primErrormessage, nullptr, 0},
    {"error", 3, PK_ORDINARY, primError, nullptr, 0},
    {"coreerrormessage", 0, PK_ORDINARY, primCoreerrormessage, nullptr, 0},
    {"stringrecord", 0, PK_ORDINARY, primStringrecord, nullptr, 0},
    {"expected-to-output?", 0, PK_ORDINARY, primExpectedToOutput, nullptr, 0},
    {"getnargs", 2, PK_ORDINARY, primGetnargs, nullptr, 0},
    {"getarglist", 2, PK_ORDINARY, primGetarglist, nullptr, 0},
    {"setdelay", 1, PK_ORDINARY, primSetdelay, nullptr, 0},
    {"plugin?", 0, PK_ORDINARY, primPluginp, nullptr, 0},
    {"systemtrace", 1, PK_ORDINARY, primSystemtrace, nullptr, 0},
    {"casingaddr", 0, PK_ORDINARY, primCasingaddr, nullptr, 0},
};

}  // namespace

const PrimitiveTable reflectionPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
