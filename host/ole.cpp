// "unicode" and "esw": long words of UTF-16 text made from the code page's
// text and back, through the code page of the locale (host/platform).
#include "host/ole.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "host/platform/codepage.h"
#include "kernel/prims/getters.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"

namespace {

void outputBytes(const void* bytes, size_t length) {
  Value text{0, 0, 0};
  makeTextValue(&text, static_cast<uint32_t>(length));
  std::memcpy(nodeText(text.data), bytes, length);
  moveValue(&text, &reg_result);
}

// "unicode" text: the UTF-16 code units and a zero unit, in the machine's
// byte order.
void primUnicode() {
  const char* text = popText();
  std::u16string units = codePageToUtf16(text, std::strlen(text));
  units += u'\0';
  outputBytes(units.data(), units.size() * sizeof(char16_t));
}

// "esw" address: the zero-terminated UTF-16 text at a native address.
void primEsw() {
  auto address = static_cast<uintptr_t>(popNumber());
  if (address == 0) rejectInput(&reg_result);
  const auto* at = reinterpret_cast<const unsigned char*>(address);
  std::u16string units;
  for (char16_t u;; at += sizeof u) {
    std::memcpy(&u, at, sizeof u);  // the text need not be aligned
    if (u == 0) break;
    units += u;
  }
  std::string text = utf16ToCodePage(units);
  outputBytes(text.data(), text.size());
}

const PrimitiveRow kRows[] = {
    {"unicode", 1, PK_ORDINARY, primUnicode, nullptr, 0},
    {"esw", 1, PK_ORDINARY, primEsw, nullptr, 0},
};

}  // namespace

const PrimitiveTable olePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
