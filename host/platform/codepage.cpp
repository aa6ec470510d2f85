// The code page: which one the locale asks for, its lower-case folding and
// its conversions to and from UTF-16.
#include "host/platform/codepage.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace {

// Text crosses between the 8-bit page and UTF-16 here one character at a time, by table for
// Windows-1252 and by hand-written coding for UTF-8. localeCodePage only reports what the
// environment asks for; folding and both conversions follow activePage, which changes only through
// setCodePage. Undecodable input does not stop a conversion: a replacement is put in its place and
// the loop moves on.
CodePage activePage = CodePage::Windows1252;

// Windows-1252 0x80-0x9F; 0 marks the five unassigned bytes, which map to
// the C1 control of the same number as the system's conversion does.
const char16_t k1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t unit1252(uint8_t c) {
  if (c < 0x80 || c > 0x9F) return c;
  char16_t u = k1252High[c - 0x80];
  return u != 0 ? u : c;
}

// Searches 0x80-0x9F through unit1252, so the unassigned bytes survive a round trip: U+0081 gives
// byte 0x81. U+0080 gives '?', because byte 0x80 stands for U+20AC.
char byte1252(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (unit1252(static_cast<uint8_t>(0x80 + i)) == u) return static_cast<char>(0x80 + i);
  return '?';
}

// The environment's choice when the locale it names is not installed.
bool namesUtf8(const char* name) {
  if (name == nullptr) return false;
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return false;
  // Only the start of the part after the dot is compared, so a suffix as in "en_US.UTF-8@euro"
  // does no harm.
  return strncasecmp(dot + 1, "utf-8", 5) == 0 || strncasecmp(dot + 1, "utf8", 4) == 0;
}

// The first variable set wins, in the order POSIX gives them; an empty one counts as unset.
const char* ctypeVariable() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

void appendUtf16(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
    return;
  }
  // A surrogate pair carries 20 bits, ten in each half: U+1F600 leaves 0xF600, which gives 0xD83D
  // and 0xDE00.
  cp -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (cp >> 10));
  out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// One UTF-8 sequence at text[i]; gives its length, 1 for a bad byte.
size_t decodeUtf8(const uint8_t* text, size_t length, char32_t& cp) {
  uint8_t c = text[0];
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  cp = 0xFFFD;
  if (n == 0 || n > length) return 1;
  // The shift masks off the length bits of the lead byte: 0x1F is kept for two bytes, 0x0F for
  // three, 0x07 for four.
  char32_t value = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((text[k] & 0xC0) != 0x80) return 1;
    value = value << 6 | (text[k] & 0x3F);
  }
  static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past Unicode's end, with cp still U+FFFD. C0 80
  // decodes to 0, below the 0x80 that two bytes must reach, so each of its bytes becomes its own
  // U+FFFD.
  if (value < kLeast[n] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  cp = value;
  return n;
}

void appendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

CodePage localeCodePage() {
  // A separate locale object is queried, so the process's own locale stays unchanged; it must be
  // freed after use.
  locale_t ctype = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (ctype == static_cast<locale_t>(0)) return namesUtf8(ctypeVariable()) ? CodePage::Utf8 : CodePage::Windows1252;
  bool utf8 = std::strcmp(nl_langinfo_l(CODESET, ctype), "UTF-8") == 0;
  freelocale(ctype);
  return utf8 ? CodePage::Utf8 : CodePage::Windows1252;
}

CodePage currentCodePage() { return activePage; }
void setCodePage(CodePage page) { activePage = page; }

uint8_t codePageLower(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 0x20);
  if (activePage == CodePage::Utf8) return c;
  // Windows-1252: the Latin-1 capitals and the four it keeps in 0x80-0x9F.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<uint8_t>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE ligature
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

std::u16string codePageToUtf16(const char* text, size_t length) {
  std::u16string out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  for (size_t i = 0; i < length;) {
    if (activePage == CodePage::Windows1252) {
      out += unit1252(bytes[i++]);
      continue;
    }
    char32_t cp;
    // The step is at least 1 even for a bad byte, so the loop always ends.
    i += decodeUtf8(bytes + i, length - i, cp);
    appendUtf16(cp, out);
  }
  return out;
}

std::string utf16ToCodePage(const std::u16string& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (activePage == CodePage::Windows1252) {
      // Units are converted singly, so a surrogate pair becomes two '?'.
      out += byte1252(u);
    } else if (isHigh(u) && i + 1 < units.size() && isLow(units[i + 1])) {
      // The increment consumes the low half too: 0xD83D 0xDE00 joins to 0x10000 + 0xF400 + 0x200 =
      // U+1F600.
      appendUtf8(0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00), out);
    } else {
      appendUtf8(isHigh(u) || isLow(u) ? 0xFFFD : u, out);
    }
  }
  return out;
}
