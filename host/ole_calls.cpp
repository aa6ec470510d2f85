// Interface calls: an interface pointer is the address of an object whose
// first machine word is the address of its table of method addresses; the
// method of slot s is entry s of that table and takes the interface
// pointer as its first argument. Word inputs reach a method as the address
// of their UTF-16 form (little-endian code units and a zero unit), valid
// until it returns. Class identifiers and their texts are the platform's
// (host/platform/com.h).
#include "host/ole_calls.h"

#include <cstring>
#include <iterator>
#include <string>

#include "host/native.h"
#include "host/platform/codepage.h"
#include "host/platform/com.h"
#include "host/platform/native_call.h"
#include "host/prim_helpers.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"
#include "kernel/values/kernel_params.h"

namespace {

// An interface pointer and at most 14 method arguments.
constexpr int32_t kMostMethodArguments = 14;

// "oleprim" name slot count
void primOleprim() {
  int32_t count = popInteger();
  if (count < 0 || count > kMostMethodArguments) rejectInput(&reg_result);
  int32_t slot = popInteger();
  if (slot < 0) rejectInput(&reg_result);
  Value name{0, 0, 0};
  popWord(&name);
  Value binding{T_OLEPRIM, static_cast<uint32_t>(count + 1), static_cast<uint32_t>(slot)};
  putProperty(&binding, &name, kernelParams.definitionKey);
  outputNothing();
}

uint8_t* popAddress() {
  auto* address = static_cast<uint8_t*>(addressOf(popMachineWord()));
  if (address == nullptr) rejectInput(&reg_result);
  return address;
}

// "euid" address
void primEuid() {
  std::string text = classIdText(popAddress());
  if (text.empty()) raiseError(ERR_OUT_OF_SPACE);  // the system had no room for it
  Value word{0, 0, 0};
  makeTextValue(&word, static_cast<uint32_t>(text.size()));
  std::memcpy(nodeText(word.data), text.data(), text.size());
  moveValue(&word, &reg_result);
}

// "duid" address text: nothing is written for a text that is no class
// identifier, which is refused.
void primDuid() {
  HeldValue text;
  popWordText(&text.v);
  uint8_t id[kClassIdBytes];
  if (!readClassId(valueText(&text.v), id)) rejectInput(&text.v);
  std::memcpy(popAddress(), id, sizeof id);
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"oleprim", 3, PK_ORDINARY, primOleprim, nullptr, 0},
    {"euid", 1, PK_ORDINARY, primEuid, nullptr, 0},
    {"duid", 2, PK_ORDINARY, primDuid, nullptr, 0},
};

}  // namespace

const PrimitiveTable oleCallPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

int64_t oleCall(const Value* binding) {
  NativeInputs inputs(static_cast<int>(binding->aux & 0xFF));
  if (inputs.count() == 0) raiseError(ERR_NEEDS_MORE);
  std::u16string wide[kMaxNativeArguments];
  intptr_t words[kMaxNativeArguments];
  words[0] = inputs.word(0);  // the interface pointer: a number, never 0
  if (words[0] == 0) rejectInput(inputs.at(0));
  for (int i = 1; i < inputs.count(); ++i) {
    if (!inputs.isText(i)) {
      words[i] = inputs.word(i);
      continue;
    }
    const char* text = inputs.text(i);
    wide[i] = codePageToUtf16(text, std::strlen(text));
    words[i] = reinterpret_cast<intptr_t>(wide[i].c_str());
  }
  void* const* methods = *reinterpret_cast<void* const* const*>(words[0]);
  return callNativeFunction(methods[binding->data], words, inputs.count(), false);
}
