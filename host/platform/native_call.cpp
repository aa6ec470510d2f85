// Native calls and callback entries through libffi: one call interface per
// argument count and result kind, prepared once, and closures whose
// records stay reachable from here for as long as the process runs.
#include "host/platform/native_call.h"

#include <ffi.h>

#include <memory>
#include <vector>

namespace {

ffi_type* const kWordType = sizeof(intptr_t) == 8 ? &ffi_type_sint64 : &ffi_type_sint32;

// Every argument slot is a machine word.
ffi_type* wordTypes[kMaxNativeArguments];

// The interfaces by argument count: results read as an int, as a word.
struct Interfaces {
  ffi_cif asInt[kMaxNativeArguments + 1];
  ffi_cif asWord[kMaxNativeArguments + 1];
  bool ready = false;
};
Interfaces interfaces;

void prepareInterfaces() {
  if (interfaces.ready) return;
  for (ffi_type*& type : wordTypes) type = kWordType;
  for (unsigned n = 0; n <= kMaxNativeArguments; ++n) {
    ffi_prep_cif(&interfaces.asInt[n], FFI_DEFAULT_ABI, n, &ffi_type_sint32, wordTypes);
    ffi_prep_cif(&interfaces.asWord[n], FFI_DEFAULT_ABI, n, kWordType, wordTypes);
  }
  interfaces.ready = true;
}

struct EntryRecord {
  NativeEntryHandler handler;
  intptr_t tag;
  int count;
};
std::vector<std::unique_ptr<EntryRecord>> entryRecords;

void runEntry(ffi_cif*, void* result, void** args, void* data) {
  const auto* record = static_cast<const EntryRecord*>(data);
  intptr_t words[kMaxNativeArguments];
  for (int i = 0; i < record->count; ++i) words[i] = *static_cast<const intptr_t*>(args[i]);
  intptr_t value = record->handler(record->tag, words, record->count);
  *static_cast<ffi_sarg*>(result) = static_cast<ffi_sarg>(value);
}

}  // namespace

intptr_t callNativeFunction(void* fn, const intptr_t* args, int count, bool wholeWord) {
  prepareInterfaces();
  void* values[kMaxNativeArguments];
  intptr_t words[kMaxNativeArguments];
  for (int i = 0; i < count; ++i) {
    words[i] = args[i];
    values[i] = &words[i];
  }
  ffi_sarg result = 0;
  ffi_cif* cif = wholeWord ? &interfaces.asWord[count] : &interfaces.asInt[count];
  ffi_call(cif, reinterpret_cast<void (*)()>(fn), &result, values);
  return wholeWord ? static_cast<intptr_t>(result) : static_cast<int32_t>(result);
}

void* makeNativeEntry(int count, NativeEntryHandler handler, intptr_t tag) {
  prepareInterfaces();
  void* code = nullptr;
  auto* closure = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &code));
  if (closure == nullptr) return nullptr;
  entryRecords.push_back(std::make_unique<EntryRecord>(EntryRecord{handler, tag, count}));
  if (ffi_prep_closure_loc(closure, &interfaces.asWord[count], runEntry, entryRecords.back().get(),
                           code) != FFI_OK) {
    entryRecords.pop_back();
    ffi_closure_free(closure);
    return nullptr;
  }
  return code;
}
