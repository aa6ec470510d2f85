// The reader: a scanner over character classes that turns Logo text into
// words, numbers, quoted and dotted words, nested lists and dotted lists.
// Nesting is kept on the current Process's ValueStack rather than on the
// native stack, so only the stack limit bounds how deep a list may go.
#include "kernel/text/reader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kernel/raise.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/process_view.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

namespace {

const char kNoText[] = "";

}  // namespace

ReaderState reader{kNoText, kNoText, {}, 0, 0};

ReadScope::ReadScope(const char* text) : savedPos_(reader.readPos), savedEnd_(reader.readEnd) {
  size_t length = std::strlen(text);
  copy_ = static_cast<char*>(std::malloc(length + 1));
  if (copy_ == nullptr) raiseError(ERR_OUT_OF_SPACE);
  std::memcpy(copy_, text, length + 1);
  reader.readPos = copy_;
  reader.readEnd = copy_ + length;
}

ReadScope::ReadScope(const char* start, size_t length) : savedPos_(reader.readPos), savedEnd_(reader.readEnd) {
  reader.readPos = start;
  reader.readEnd = start + length;
}

ReadScope::~ReadScope() {
  reader.readPos = savedPos_;
  reader.readEnd = savedEnd_;
  std::free(copy_);
}

namespace {

// What one scanning step found: an item (in reg_scratch, T_EMPTY at the end
// of the text or at a closing bracket), or the opening of a nested list
// whose bracket has been stepped over.
enum class Scan { Item, OpenList, OpenDotList };

constexpr size_t kHexDigitsTaken = 20;

bool atEnd() { return reader.readPos >= reader.readEnd || *reader.readPos == '\0'; }

// A lead byte whose trail would lie past reader.readEnd is one ordinary byte: a
// range read in place must not be read beyond its last byte.
bool splitAtEnd(const char* p) {
  return isLeadByte(static_cast<uint8_t>(*p)) && p + 1 >= reader.readEnd;
}

int classAtRead() { return splitAtEnd(reader.readPos) ? CC_OTHER : charClass(reader.readPos); }

const char* charEndAtRead() { return splitAtEnd(reader.readPos) ? reader.readPos + 1 : nextChar(reader.readPos); }

void stepChar() { reader.readPos = charEndAtRead(); }

void clearToken() { reader.tokenBuffer[0] = '\0'; }

// A length past the buffer: the token is full and drops what follows.
constexpr size_t kTokenFull = kTokenBufferSize + 1;

// Appends the whole character at reader.readPos, or drops it when it would not
// fit: the buffer never holds half of a double-byte character, and once a
// character is dropped every later one is too.
void appendChar(size_t& length) {
  const char* end = charEndAtRead();
  size_t n = static_cast<size_t>(end - reader.readPos);
  if (length + n <= kTokenBufferSize) {
    std::memcpy(reader.tokenBuffer + length, reader.readPos, n);
    length += n;
    reader.tokenBuffer[length] = '\0';
  } else {
    length = kTokenFull;
  }
  reader.readPos = end;
}

// Everything up to the next bar belongs to the token, blanks and brackets
// included; a text that ends first leaves the bar missing.
void scanBarSegment(size_t& length) {
  stepChar();
  while (!atEnd()) {
    if (classAtRead() == CC_BAR) {
      stepChar();
      return;
    }
    appendChar(length);
  }
  reader.barMissing = 1;
}

// A comment runs to the end of its line: a carriage return or a line feed,
// so that Linux text files (line feeds alone) read as CR LF files do.
void skipComment() {
  while (!atEnd() && *reader.readPos != '\r' && *reader.readPos != '\n') stepChar();
}

bool isOneChar(const char* text) { return text[0] != '\0' && *nextChar(text) == '\0'; }

bool isDelimiter(int cc) { return cc >= CC_OPEN_BRACKET && cc <= CC_CLOSE_PAREN; }

// The value of a $ or 0x hexadecimal token, read as a 32-bit long would be:
// out-of-range values stop at the limits.
bool hexValue(const char* digits, double* out) {
  char taken[kHexDigitsTaken + 1];
  size_t n = std::min(std::strlen(digits), kHexDigitsTaken);
  std::memcpy(taken, digits, n);
  taken[n] = '\0';
  char* end = nullptr;
  long long v = std::strtoll(taken, &end, 16);
  if (end == taken || *end != '\0') return false;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  *out = static_cast<double>(v);
  return true;
}

const char* hexDigitsOf(const char* t) {
  if (t[0] == '$') return t + 1;
  if (t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return t + 2;
  return nullptr;
}

Scan oneCharToken(int cc) {
  switch (cc) {
    case CC_OPEN_BRACKET:
      return Scan::OpenList;
    case CC_CLOSE_BRACKET:
      --reader.bracketDepth;
      clearValue(&reg_scratch);
      return Scan::Item;
    case CC_OPEN_PAREN:
      setValue(T_WORD, 0, specialWords[SW_OPEN_PAREN], &reg_scratch);
      return Scan::Item;
    default:
      setValue(T_WORD, 0, specialWords[SW_CLOSE_PAREN], &reg_scratch);
      return Scan::Item;
  }
}

Scan dottedToken() {
  const char* name = nextChar(reader.tokenBuffer);
  if (*name == '\0' && !atEnd() && classAtRead() == CC_OPEN_BRACKET) {
    stepChar();
    return Scan::OpenDotList;
  }
  makeWordValue(T_DOTS, name, &reg_scratch);
  return Scan::Item;
}

// The classification of tokenToValue, stopping short of reading a nested
// list so that the list reader can nest without native recursion.
Scan classifyToken() {
  const char* t = reader.tokenBuffer;
  if (t[0] == '\0') {
    setValue(T_WORD, 0, specialWords[SW_EMPTY], &reg_scratch);
    return Scan::Item;
  }
  if (isNumberText(t)) {
    setNumber(lastNumber, &reg_scratch);
    return Scan::Item;
  }
  double hex = 0;
  const char* digits = hexDigitsOf(t);
  if (digits != nullptr && hexValue(digits, &hex)) {
    setNumber(hex, &reg_scratch);
    return Scan::Item;
  }
  int cc = charClass(t);
  if (isOneChar(t) && isDelimiter(cc)) return oneCharToken(cc);
  if (cc == CC_COLON) return dottedToken();
  if (cc == CC_QUOTE) {
    makeWordValue(T_QUOTED, nextChar(t), &reg_scratch);
    return Scan::Item;
  }
  makeWordValue(T_WORD, t, &reg_scratch);
  return Scan::Item;
}

// One step of readNext (plainWords: of readWordItem, where every token,
// brackets and parentheses included, is a plain word).
Scan scanNext(bool plainWords) {
  clearToken();
  while (!atEnd()) {
    int cc = classAtRead();
    switch (cc) {
      case CC_BLANK:
      case CC_LINE_END:
      case CC_TAB:
        stepChar();
        break;
      case CC_SEMICOLON:
        skipComment();
        break;
      case CC_OPEN_BRACKET:
      case CC_CLOSE_BRACKET:
      case CC_OPEN_PAREN:
      case CC_CLOSE_PAREN: {
        size_t length = 0;
        appendChar(length);
        if (plainWords) {
          makeWordValue(T_WORD, reader.tokenBuffer, &reg_scratch);
          return Scan::Item;
        }
        return classifyToken();
      }
      default:
        scanToken();
        if (plainWords || cc == CC_BAR) {
          makeWordValue(T_WORD, reader.tokenBuffer, &reg_scratch);
          return Scan::Item;
        }
        return classifyToken();
    }
  }
  clearValue(&reg_scratch);
  return Scan::Item;
}

// Before a nested list: the enclosing one waits on the ValueStack.
void saveEnclosing() {
  pushNesting(&reg_result);
  ++reader.bracketDepth;
}

uint32_t nestedType(Scan kind) { return kind == Scan::OpenDotList ? T_DOTLIST : T_LIST; }

// Reads items into a new list of the given type in reg_result until the
// closing bracket or the end of the text. Nested lists are opened and
// closed in this one loop; `open` counts the ones waiting on the stack.
void readListOf(uint32_t type) {
  newList(&reg_result, 0, type);
  int32_t open = 0;
  for (;;) {
    Scan kind = scanNext(false);
    if (kind != Scan::Item) {
      saveEnclosing();
      newList(&reg_result, 0, nestedType(kind));
      ++open;
      continue;
    }
    if (reg_scratch.type == T_EMPTY) {
      if (open == 0) return;
      moveValue(&reg_result, &reg_scratch);
      popNesting(&reg_result);
      --open;
    }
    normalizeEmpty(&reg_scratch);
    appendValue(&reg_scratch, &reg_result);
  }
}

// A nested list met by readNext or tokenToValue becomes the item.
void readNestedItem(Scan kind) {
  saveEnclosing();
  readListOf(nestedType(kind));
  moveValue(&reg_result, &reg_scratch);
  popNesting(&reg_result);
}

void finishItem(Scan kind) {
  if (kind != Scan::Item) readNestedItem(kind);
}

}  // namespace

void initReader() {
  reader.readPos = kNoText;
  reader.readEnd = kNoText;
  clearToken();
  reader.bracketDepth = 0;
  reader.barMissing = 0;
}

void scanToken() {
  size_t length = std::strlen(reader.tokenBuffer);
  while (!atEnd()) {
    int cc = classAtRead();
    if (cc == CC_BAR) {
      scanBarSegment(length);
    } else if (cc == CC_COLON || cc == CC_QUOTE || cc == CC_OTHER) {
      appendChar(length);
    } else {
      return;
    }
  }
}

void tokenToValue() { finishItem(classifyToken()); }

void readNext() { finishItem(scanNext(false)); }

void readWordItem() { scanNext(true); }

void readList() { readListOf(T_LIST); }

void readText(const char* text) {
  ReadScope scope(text);
  if (scope.empty()) {
    clearValue(&reg_result);
    return;
  }
  readList();
  normalizeEmpty(&reg_result);
}

void readItem(const char* text) {
  ReadScope scope(text);
  readNext();
  normalizeEmpty(&reg_scratch);
}

void readToken(const char* text) {
  ReadScope scope(text);
  // The whole text is the token: its characters as far as the buffer
  // holds them; a bracket token then reads from the end of the copy.
  clearToken();
  size_t length = 0;
  while (!atEnd()) appendChar(length);
  tokenToValue();
  normalizeEmpty(&reg_scratch);
}

void readMemory(const char* address, size_t length) {
  ReadScope scope(address, length);
  if (length == 0) {
    clearValue(&reg_result);
    return;
  }
  readList();
  normalizeEmpty(&reg_result);
}
