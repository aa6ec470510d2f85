// Interface calls: an interface pointer is the address of an object whose
// first machine word is the address of its table of method addresses; the
// method of slot s is entry s of that table and takes the interface
// pointer as its first argument. Word inputs reach a method as the address
// of their UTF-16 form (little-endian code units and a zero unit), valid
// until it returns. Class identifiers are 16 bytes (a 32-bit, two 16-bit
// little-endian fields and 8 bytes) written as
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} in capitals.
#include "host/ole_calls.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "host/native.h"
#include "host/platform/codepage.h"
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
constexpr size_t kClassIdTextLength = 38;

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

uint32_t littleEndian(const uint8_t* bytes, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = v << 8 | bytes[i];
  return v;
}

// "euid" address
void primEuid() {
  const uint8_t* id = popAddress();
  char text[kClassIdTextLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", littleEndian(id, 4),
                littleEndian(id + 4, 2), littleEndian(id + 6, 2), id[8], id[9], id[10], id[11], id[12],
                id[13], id[14], id[15]);
  Value word{0, 0, 0};
  makeTextValue(&word, kClassIdTextLength);
  std::memcpy(nodeText(word.data), text, kClassIdTextLength);
  moveValue(&word, &reg_result);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The 32 digits of the braced text, in the order they are written; false
// when the text is not a class identifier.
bool classIdDigits(const char* text, uint8_t digits[32]) {
  if (std::strlen(text) != kClassIdTextLength || text[0] != '{' || text[37] != '}') return false;
  int n = 0;
  for (size_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return false;
      continue;
    }
    int d = hexDigit(text[i]);
    if (d < 0) return false;
    digits[n++] = static_cast<uint8_t>(d);
  }
  return true;
}

// The fields as written, little-endian in memory: bytes 0-3, 4-5 and 6-7
// are reversed, the last eight kept in order.
void storeClassId(const uint8_t digits[32], uint8_t* id) {
  static const int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 16; ++i) id[i] = static_cast<uint8_t>(digits[2 * kOrder[i]] << 4 | digits[2 * kOrder[i] + 1]);
}

// "duid" address text: nothing is written for a text that is no class
// identifier, which is refused.
void primDuid() {
  HeldValue text;
  popWordText(&text.v);
  uint8_t digits[32];
  if (!classIdDigits(valueText(&text.v), digits)) rejectInput(&text.v);
  storeClassId(digits, popAddress());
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
