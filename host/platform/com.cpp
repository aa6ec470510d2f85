// The POSIX form of the component-object services: there is no runtime to
// start, and class identifiers are read and written here.
#include "host/platform/com.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kClassIdTextLength = 38;

uint32_t littleEndian(const uint8_t* bytes, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = v << 8 | bytes[i];
  return v;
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

}  // namespace

void startComRuntime() {}

void stopComRuntime() {}

std::string classIdText(const uint8_t* id) {
  char text[kClassIdTextLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", littleEndian(id, 4),
                littleEndian(id + 4, 2), littleEndian(id + 6, 2), id[8], id[9], id[10], id[11], id[12],
                id[13], id[14], id[15]);
  return text;
}

// The fields as written, little-endian in memory: bytes 0-3, 4-5 and 6-7
// are reversed, the last eight kept in order.
bool readClassId(const char* text, uint8_t* id) {
  static const int kOrder[kClassIdBytes] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  uint8_t digits[32];
  if (!classIdDigits(text, digits)) return false;
  for (int i = 0; i < kClassIdBytes; ++i)
    id[i] = static_cast<uint8_t>(digits[2 * kOrder[i]] << 4 | digits[2 * kOrder[i] + 1]);
  return true;
}
