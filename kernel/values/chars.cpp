// Character services: every routine that walks text goes through these, so
// a double-byte character is never split and its full-width delimiters act
// like their single-byte counterparts.
#include "kernel/values/chars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/hooks.h"
#include "kernel/values/value.h"

// Text here is walked by character, with nextChar deciding whether one or two bytes make a step,
// so the same bytes count, compare and classify differently once dbcsMode changes. Comparisons go
// through foldedCode, which reads lowerTable; buildLowerTable has to run first, since the zeroed
// table would make all single-byte characters equal. The number tests leave their result in the
// shared lastNumber, which the next conversion overwrites, and formatNumber turns a double back
// into text.
int32_t dbcsMode = 0;
uint8_t lowerTable[256];
char decimalChar = '.';
double lastNumber = 0;

void buildLowerTable() {
  for (int c = 0; c < 256; ++c) {
    uint8_t lower = static_cast<uint8_t>(c);
    if (kernelHooks.lowerChar != nullptr)
      lower = kernelHooks.lowerChar(lower);
    else if (c >= 'A' && c <= 'Z')
      lower = static_cast<uint8_t>(c + 32);
    lowerTable[c] = lower;
  }
  // Code 0 stands for the end of text in lessFolded, so the NUL entry stays 0 whatever the hook
  // returned for it.
  lowerTable[0] = 0;
}

int32_t charCount(const char* s) {
  int32_t n = 0;
  for (; *s != '\0'; s = nextChar(s)) ++n;
  return n;
}

// Counts characters, not bytes, so dst may need 2 * n bytes. No terminator is written; the caller
// adds it. The result is the last byte copied, or 0 when nothing was.
uint8_t copyChars(char* dst, const char* src, int32_t n) {
  uint8_t last = 0;
  for (int32_t i = 0; i < n && *src != '\0'; ++i) {
    const char* end = nextChar(src);
    while (src < end) {
      last = static_cast<uint8_t>(*src);
      *dst++ = *src++;
    }
  }
  return last;
}

// Matches single-byte characters only. Stepping with nextChar keeps a trail byte that happens to
// equal c, such as 0x7C ('|') in 0x817C, from being taken for a match.
const char* findChar(const char* s, char c) {
  for (; *s != '\0'; s = nextChar(s))
    if (*s == c && nextChar(s) == s + 1) return s;
  return nullptr;
}

uint16_t foldedCode(const char* s) {
  uint8_t c = static_cast<uint8_t>(*s);
  if (!isLeadByte(c) || s[1] == '\0') return lowerTable[c];
  uint16_t code = static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(s[1]));
  // Full-width digits fold to ASCII ones: 0x8251 gives '0' + 2, the code of '2'. Other double-byte
  // characters keep their code, so they have no case folding.
  if (code >= 0x824F && code <= 0x8258) return static_cast<uint16_t>('0' + (code - 0x824F));
  return code;
}

bool equalFolded(const char* a, const char* b) {
  while (*a != '\0' && *b != '\0') {
    if (foldedCode(a) != foldedCode(b)) return false;
    a = nextChar(a);
    b = nextChar(b);
  }
  return *a == '\0' && *b == '\0';
}

bool equalFoldedN(const char* a, const char* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // At least one text has ended here, so the bytes are equal only when both have: a text shorter
    // than n matches only one of the same length.
    if (*a == '\0' || *b == '\0') return *a == *b;
    if (foldedCode(a) != foldedCode(b)) return false;
    a = nextChar(a);
    b = nextChar(b);
  }
  return true;
}

bool lessFolded(const char* a, const char* b) {
  for (;;) {
    // An ended text yields 0, below other codes, so a prefix sorts first: "ab" comes before "abc".
    uint16_t ca = *a == '\0' ? 0 : foldedCode(a);
    uint16_t cb = *b == '\0' ? 0 : foldedCode(b);
    if (ca != cb) return ca < cb;
    if (ca == 0) return false;
    a = nextChar(a);
    b = nextChar(b);
  }
}

namespace {

int doubleByteClass(uint16_t code) {
  switch (code) {
    case 0x8140: return CC_BLANK;
    case 0x8162: return CC_BAR;
    case 0x8147: return CC_SEMICOLON;
    case 0x8175: return CC_OPEN_BRACKET;
    case 0x8176: return CC_CLOSE_BRACKET;
    case 0x8169: return CC_OPEN_PAREN;
    case 0x816A: return CC_CLOSE_PAREN;
    case 0x8146: return CC_COLON;
    case 0x8168: return CC_QUOTE;
    default: return CC_OTHER;
  }
}

uint16_t charCode(const char* s) {
  uint8_t c = static_cast<uint8_t>(*s);
  if (!isLeadByte(c) || s[1] == '\0') return c;
  return static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(s[1]));
}

// Characters that force bars anywhere in a word of two or more characters.
bool forcesBars(uint16_t code) {
  switch (code) {
    case '\t': case '\r': case ' ': case '(': case ')': case '[': case ']':
      return true;
    case 0xA2: case 0xA3: case 0x8140: case 0x8169: case 0x816A: case 0x8175: case 0x8176:
      return dbcsMode != 0;
    default:
      return false;
  }
}

// Converts the whole text as a decimal number into lastNumber.
bool convertsWhole(const char* s) {
  char* end = nullptr;
  // The end pointer tells whether trailing characters were left over: "1e+" passes the syntax
  // filter, but strtod stops at the 'e' and the text is refused.
  lastNumber = std::strtod(s, &end);
  // Nothing converted leaves the end at the start: only the empty text is
  // then wholly consumed (as the number 0).
  if (end == s) lastNumber = 0;
  return *end == '\0';
}

// strtod also reads hexadecimal, infinities and NaNs; the number syntax is
// only sign, digits, point and exponent, after optional white space.
bool plainDecimalSyntax(const char* s) {
  for (const char* p = s; *p != '\0'; ++p) {
    char c = *p;
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' ||
              c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    if (!ok) return false;
  }
  return true;
}

// The filter runs first, so a text it refuses leaves lastNumber untouched.
bool decimalNumber(const char* s) { return plainDecimalSyntax(s) && convertsWhole(s); }

// "%1.12g" of a whole number below 10^12 in magnitude is its digits and
// sign: no point, no exponent. -0 keeps its sign, so it takes the long road.
bool formatWhole(double d, char* buffer) {
  // Written as a negated range so that NaN, which fails both comparisons, is turned away too. It
  // must precede the cast, which is undefined for values int64_t can't hold.
  if (!(d > -1e12 && d < 1e12)) return false;
  auto n = static_cast<int64_t>(d);
  if (static_cast<double>(n) != d || (n == 0 && std::signbit(d))) return false;
  char digits[16];
  int k = 0;
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // Digits come out lowest first and are copied back in reverse: 420 is stored as 0, 2, 4. The do
  // loop gives zero its one digit.
  do {
    digits[k++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) *buffer++ = '-';
  while (k > 0) *buffer++ = digits[--k];
  *buffer = '\0';
  return true;
}

}  // namespace

int charClass(const char* s) {
  uint8_t c = static_cast<uint8_t>(*s);
  if (isLeadByte(c) && s[1] != '\0') return doubleByteClass(charCode(s));
  switch (c) {
    case ' ': return CC_BLANK;
    case '|': return CC_BAR;
    case ';': return CC_SEMICOLON;
    case '[': return CC_OPEN_BRACKET;
    case ']': return CC_CLOSE_BRACKET;
    case '(': return CC_OPEN_PAREN;
    case ')': return CC_CLOSE_PAREN;
    case ':': return CC_COLON;
    case '"': return CC_QUOTE;
    case '\n': case '\r': return CC_LINE_END;
    case '\t': return CC_TAB;
    case 0xA2: return dbcsMode != 0 ? CC_OPEN_BRACKET : CC_OTHER;
    case 0xA3: return dbcsMode != 0 ? CC_CLOSE_BRACKET : CC_OTHER;
    default: return CC_OTHER;
  }
}

bool isBlank(const char* s) {
  uint16_t code = charCode(s);
  return code == ' ' || code == '\t' || (dbcsMode != 0 && code == 0x8140);
}

bool needsBars(const char* s) {
  if (*s == '\0') return false;
  // A word of one character has a shorter list: "(" alone needs no bars, while "a(" does.
  if (*nextChar(s) == '\0') {
    uint16_t code = charCode(s);
    if (code == ' ' || code == '[' || code == ']') return true;
    return dbcsMode != 0 &&
           (code == 0xA2 || code == 0xA3 || code == 0x8140 || code == 0x8175 || code == 0x8176);
  }
  for (; *s != '\0'; s = nextChar(s))
    if (forcesBars(charCode(s))) return true;
  return false;
}

char numberCharOf(uint16_t code) {
  if (code >= 0x824F && code <= 0x8258) return static_cast<char>('0' + (code - 0x824F));
  switch (code) {
    case 0x815B: case 0x817C: return '-';
    case 0x817B: return '+';
    case 0x8142: return '.';
    case 0x8264: return 'E';
    case 0x826D: return 'N';
    case 0x8285: return 'e';
    case 0x818E: return 'n';
    default: return 0;
  }
}

bool isNumberText(const char* s) {
  if (decimalNumber(s)) return true;
  size_t length = std::strlen(s);
  // At most 30 characters of two bytes each, plus the NUL, take 61 bytes, which keeps both copies
  // below inside the buffer.
  if (charCount(s) > 30) return false;
  char copy[64];
  bool anySingle = false;
  for (const char* p = s; *p != '\0'; p = nextChar(p))
    if (nextChar(p) == p + 1) anySingle = true;
  if (dbcsMode == 0 || anySingle) {
    // A comma is read as the decimal point, never as a thousands separator: "1,234" becomes 1.234,
    // and "1,2,3" fails at its second point.
    for (size_t i = 0; i <= length; ++i) copy[i] = s[i] == ',' ? '.' : s[i];
    return decimalNumber(copy);
  }
  // Wholly double-byte text is translated character by character: 0x8250 0x8142 0x8254 becomes
  // "1.5". One character without a counterpart refuses the whole text.
  size_t out = 0;
  for (const char* p = s; *p != '\0'; p = nextChar(p)) {
    char c = numberCharOf(charCode(p));
    if (c == 0) return false;
    copy[out++] = c;
  }
  copy[out] = '\0';
  return decimalNumber(copy);
}

void formatNumber(double d, char* buffer) {
  if (formatWhole(d, buffer)) return;
  std::snprintf(buffer, 256, "%1.12g", d);
  const char* point = findChar(buffer, '.');
  // findChar returns a const pointer, so its offset is used to write into the buffer.
  if (point != nullptr) buffer[point - buffer] = decimalChar;
}
