// Character services: case folding, the optional double-byte mode, the
// character classes the reader works with, the number test and the
// printed form of numbers.
#pragma once

#include <cstdint>

// Character classes; "chartype" reports these codes to Logo programs.
enum CharClass : int {
  CC_BLANK = 0,
  CC_BAR = 1,
  CC_SEMICOLON = 2,
  CC_OPEN_BRACKET = 3,
  CC_CLOSE_BRACKET = 4,
  CC_OPEN_PAREN = 5,
  CC_CLOSE_PAREN = 6,
  CC_COLON = 7,
  CC_QUOTE = 8,
  CC_LINE_END = 9,
  CC_TAB = 10,
  CC_OTHER = 11,
};

extern int32_t dbcsMode;
// One plain 256-byte array at a fixed address: "casingaddr" hands it to
// native code, which may rewrite the folding, so it is read at every use.
extern uint8_t lowerTable[256];
extern char decimalChar;
extern double lastNumber;

// Fills lowerTable from the host's single-character lower-casing (or plain
// ASCII folding when no host hook is installed).
void buildLowerTable();

inline bool isLeadByte(uint8_t c) {
  return dbcsMode != 0 && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
}

// A lead byte directly before the terminator is taken as a one-byte
// character, so no walk ever steps over the NUL.
inline const char* nextChar(const char* s) {
  return (isLeadByte(static_cast<uint8_t>(*s)) && s[1] != '\0') ? s + 2 : s + 1;
}
inline char* nextChar(char* s) {
  return const_cast<char*>(nextChar(static_cast<const char*>(s)));
}

int32_t charCount(const char* s);
uint8_t copyChars(char* dst, const char* src, int32_t n);
const char* findChar(const char* s, char c);
uint16_t foldedCode(const char* s);
bool equalFolded(const char* a, const char* b);
bool equalFoldedN(const char* a, const char* b, int32_t n);
bool lessFolded(const char* a, const char* b);
int charClass(const char* s);
bool isBlank(const char* s);
bool needsBars(const char* s);
char numberCharOf(uint16_t code);
bool isNumberText(const char* s);
// "%1.12g" with the first point replaced by decimalChar; buffer >= 256.
void formatNumber(double d, char* buffer);
