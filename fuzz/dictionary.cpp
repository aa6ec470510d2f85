// Writes the fuzzers' dictionary: the name of every primitive, special
// form and infix operator the kernel binds at start, its fixed words, and
// the reader's syntax, one libFuzzer dictionary entry a line.
#include <cstdio>
#include <set>
#include <string>

#include "host/clock.h"
#include "host/kernel_init.h"
#include "host/platform/codepage.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"

namespace {

// What the reader and the loader give meaning to, beside the words.
const char* const kSyntax[] = {
    "[", "]", "(", ")", "\"", ":", ":[", "|", "||", ";", "\r", "\n", "\r\n", " ", "\t",
    "$", "$ff", "0x", "0xFFFFFFFF", "1e", "1e308", "-", ",", ".", "2,5", "-3.5",
    "to ", "\nend\n", "  end\n", "define ", "make-object ", "object ",
};

std::string entry(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_dictionary FILE\n");
    return 2;
  }
  holdClock(true);
  installHostHooks();
  setCodePage(CodePage::Windows1252);
  kernelInit();
  std::set<std::string> words;
  forEachEntry([&](int16_t e) {
    const PropertyEntry& p = propertyStore.propertyEntries[e];
    uint32_t type = p.value.type;
    bool bound = type == T_PRIMITIVE || type == T_SPECIAL || type == T_NARY || type == T_OBJECT;
    if (bound && (p.key == PROP_PRIMITIVE || p.key == PROP_INFIX || p.key == PROP_OBJECT))
      words.insert(symbolText(static_cast<uint16_t>(p.symbol)));
  });
  for (uint32_t id : specialWords) words.insert(symbolText(exactId(id)));
  words.erase("");
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  for (const std::string& word : words) std::fprintf(out, "%s\n", entry(word).c_str());
  for (const char* token : kSyntax) std::fprintf(out, "%s\n", entry(token).c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
