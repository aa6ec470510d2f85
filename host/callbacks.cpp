// The callback entries. A thunk's first argument is a CallbackRecord of
// machine words: word 0 is not read (an interface keeps its method table
// there), word 1 holds the SymbolId of the object word, word 2 + slot that
// of the procedure word. The procedure runs in the object's context with
// the argument words as its inputs; its output, truncated toward zero to a
// machine word, is the entry's result. An error inside the procedure ends
// the callback with 0; the DLL or OLE primitive whose native call made the
// callback raises it once that call has returned.
#include "host/callbacks.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "host/native.h"
#include "host/platform/native_call.h"
#include "host/prim_helpers.h"
#include "host/startup.h"
#include "kernel/eval/evaluator.h"
#include "kernel/guards.h"
#include "kernel/hooks.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

namespace {

// A procedure reads as many argument words as it has inputs; those beyond
// the entry's own arguments read 0.
constexpr int kMostInputs = 256;

struct Entries {
  void* thunks[kThunkSlots * kThunkVariants];
  void* setcallback[kCallbackEntries];
  void* windowProc;
};
Entries entries{};

Value callbackObject{0, 0, 0};
Value callbackProcedure{0, 0, 0};
bool callbackTrace = false;

// Whether both halves of the id name words of the symbol table.
bool isSymbolId(uint32_t id) {
  for (uint16_t half : {exactId(id), foldedId(id)}) {
    uint32_t position = half / 256u;
    if (position == 0 || position > symbolTable.symbolBuckets[half % 256u].words) return false;
  }
  return true;
}

// The word of a record's SymbolId; an id that names no word stays a
// number, which the evaluator then refuses as the object or procedure.
Value recordWord(intptr_t word) {
  auto id = static_cast<uint32_t>(word);
  if (isSymbolId(id)) return Value{T_WORD, 0, id};
  Value v{0, 0, 0};
  setNumber(static_cast<double>(word), &v);
  return v;
}

// The output of a callback as its native caller gets it.
intptr_t outputWord(const Value* v) {
  switch (v->type) {
    case T_NUMBER: return truncatedMachineWord(numberOf(*v));
    case T_BOOLEAN: return v->data != 0 ? 1 : 0;
    case T_WORD:
    case T_STRING: return isNumberText(valueText(v)) ? truncatedMachineWord(lastNumber) : 0;
    default: return 0;
  }
}

// Runs procedure of object with the argument words (evaluate, EVAL_CALLBACK).
intptr_t runCallback(const Value& object, const Value& procedure, const intptr_t* args, int count) {
  if (!insideNativeCall()) return 0;
  intptr_t words[kMostInputs] = {};
  std::memcpy(words, args, sizeof(intptr_t) * static_cast<size_t>(count));
  Restore<const intptr_t*> arguments(evaluator.callbackArguments, words);
  try {
    copyValue(&object, &reg_second);
    copyValue(&procedure, &reg_result);
    evaluate(EVAL_CALLBACK);
    return outputWord(&reg_result);
  } catch (...) {
    return 0;  // nothing is thrown through a native frame
  }
}

void sendText(const char* text) {
  if (kernelHooks.channelSend != nullptr) kernelHooks.channelSend(text, std::strlen(text));
}

void sendWord(const Value& word) {
  if (word.type == T_WORD) {
    sendText(symbolText(exactId(symbolOf(word))));
    return;
  }
  char buffer[256];
  formatNumber(numberOf(word), buffer);
  sendText(buffer);
}

// "-> object procedure record": the address whole, in hexadecimal while
// "hexout" is on.
void traceCallback(const Value& object, const Value& procedure, intptr_t record) {
  char address[40];
  if (printTable.hexTraceNumbers != 0)
    std::snprintf(address, sizeof address, "%#" PRIxPTR, static_cast<uintptr_t>(record));
  else
    std::snprintf(address, sizeof address, "%" PRIdPTR, record);
  sendText("-> ");
  sendWord(object);
  sendText(" ");
  sendWord(procedure);
  sendText(" ");
  sendText(address);
  sendText("\r\n");
}

intptr_t thunkEntered(intptr_t k, const intptr_t* args, int count) noexcept {
  if (!insideNativeCall()) return 0;
  const auto* record = reinterpret_cast<const intptr_t*>(args[0]);
  intptr_t slot = k / kThunkVariants;
  Value object = recordWord(record != nullptr ? record[1] : 0);
  Value procedure = recordWord(record != nullptr ? record[2 + slot] : 0);
  if (callbackTrace) traceCallback(object, procedure, args[0]);
  return runCallback(object, procedure, args, count);
}

// A "setcallback" made during the call lasts until the call returns.
intptr_t setcallbackEntered(intptr_t, const intptr_t* args, int count) noexcept {
  Restore<Value> object(callbackObject);
  Restore<Value> procedure(callbackProcedure);
  return runCallback(callbackObject, callbackProcedure, args, count);
}

// Evaluates [wndproc1 hwnd message wparam lparam] (evaluate, EVAL_LIST):
// the message and first parameter are unsigned, the others signed. The
// message is a 32-bit number: in a 64-bit build only the low half of its
// argument word is the caller's.
intptr_t windowProcEntered(intptr_t, const intptr_t* args, int) noexcept {
  if (!insideNativeCall() || wndproc1Template.type != T_LIST) return 0;
  try {
    setNumber(static_cast<double>(args[0]), listItem(&wndproc1Template, 1));
    setNumber(static_cast<double>(static_cast<uint32_t>(args[1])), listItem(&wndproc1Template, 2));
    setNumber(static_cast<double>(static_cast<uintptr_t>(args[2])), listItem(&wndproc1Template, 3));
    setNumber(static_cast<double>(args[3]), listItem(&wndproc1Template, 4));
    copyValue(&wndproc1Template, &reg_result);
    evaluate(EVAL_LIST);
    return outputWord(&reg_result);
  } catch (...) {
    return 0;
  }
}

// The native entries are made when first asked for: making all 1030 at
// start would cost the kernel's start-up more than everything else in it.
void* madeEntry(void*& entry, int count, NativeEntryHandler handler, intptr_t tag) {
  if (entry == nullptr) entry = makeNativeEntry(count, handler, tag);
  return entry;
}

int32_t popIndex(int32_t size) {
  int32_t i = popInteger();
  if (i < 0 || i >= size) rejectInput(&reg_result);
  return i;
}

void outputEntry(const void* address) {
  if (address == nullptr) raiseError(ERR_OUT_OF_SPACE);  // no executable memory was had
  outputAddress(address);
}

// "getobjectcall" slot variant
void primGetobjectcall() {
  int32_t variant = popIndex(kThunkVariants);
  int32_t slot = popIndex(kThunkSlots);
  outputEntry(callbackThunk(slot, variant));
}

// "setcallback" object procedure n
void primSetcallback() {
  int32_t n = popIndex(kCallbackEntries);
  HeldValue procedure;
  popWord(&procedure.v);
  HeldValue object;
  popWord(&object.v);
  copyValue(&object.v, &callbackObject);
  copyValue(&procedure.v, &callbackProcedure);
  outputEntry(callbackEntry(n));
}

// "wndproc1addr"
void primWndproc1addr() { outputEntry(windowProcEntry()); }

// "oletrace" flag
void primOletrace() {
  callbackTrace = popBoolean() != 0;
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"wndproc1addr", 0, PK_ORDINARY, primWndproc1addr, nullptr, 0},
    {"setcallback", 3, PK_ORDINARY, primSetcallback, nullptr, 0},
    {"getobjectcall", 2, PK_ORDINARY, primGetobjectcall, nullptr, 0},
    {"oletrace", 1, PK_ORDINARY, primOletrace, nullptr, 0},
};

}  // namespace

const PrimitiveTable callbackPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void resetCallbacks() {
  callbackObject = callbackProcedure = Value{0, 0, 0};
  callbackTrace = false;
}

void* callbackThunk(int slot, int variant) {
  int k = slot * kThunkVariants + variant;
  return madeEntry(entries.thunks[k], variant + 1, thunkEntered, k);
}

void* callbackEntry(int n) { return madeEntry(entries.setcallback[n], n, setcallbackEntered, n); }

void* windowProcEntry() { return madeEntry(entries.windowProc, 4, windowProcEntered, 0); }
