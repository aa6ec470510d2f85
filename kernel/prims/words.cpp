// Word, character and conversion primitives: building words from printed
// text, character codes (double-byte characters included), ordering, type
// tests, and the conversions between values and their text.
//
// Words made at run time start as T_STRING text and become T_WORDs only
// when their exact spelling is already interned, so building words never
// fills the symbol table.
#include "kernel/prims/words.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "kernel/eval/procedures.h"
#include "kernel/guards.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/chars.h"

namespace {

// dst := T_WORD of the text when that exact spelling is interned.
bool knownSpelling(const char* text, Value* dst) {
  uint32_t r = lookupSymbol(text);
  if (r < 65536) return false;
  setValue(T_WORD, 0, r, dst);
  return true;
}

// dst := a new T_STRING of the bytes (which must lie outside the arena).
void newText(const char* bytes, size_t length, Value* dst) {
  Value word{0, 0, 0};
  makeTextValue(&word, static_cast<uint32_t>(length));
  std::memcpy(nodeText(word.data), bytes, length);
  moveValue(&word, dst);
}

}  // namespace

void wordFromBytes(const char* bytes, size_t length, Value* dst) {
  if (length > kMaxWordBytes) {
    newText(bytes, length, dst);
    return;
  }
  char buffer[kMaxWordBytes + 1];
  std::memcpy(buffer, bytes, length);
  buffer[length] = '\0';
  if (!knownSpelling(buffer, dst)) newText(buffer, length, dst);
}

void wordFromText(const Value* src, size_t offset, size_t length, Value* dst) {
  if (length <= kMaxWordBytes) {
    wordFromBytes(valueText(src) + offset, length, dst);  // copies before allocating
    return;
  }
  Value word{0, 0, 0};
  makeTextValue(&word, static_cast<uint32_t>(length));
  // The allocation may have moved src's text: read its address afresh.
  std::memcpy(nodeText(word.data), valueText(src) + offset, length);
  moveValue(&word, dst);
}

int32_t charOffset(const char* text, int32_t k) {
  const char* p = text;
  for (int32_t i = 0; i < k; ++i) {
    if (*p == '\0') return -1;
    p = nextChar(p);
  }
  return static_cast<int32_t>(p - text);
}

void wordChars(const Value* src, int32_t first, int32_t n, Value* dst) {
  const char* text = valueText(src);
  int32_t from = charOffset(text, first);
  int32_t length = charOffset(text + from, n);
  wordFromText(src, static_cast<size_t>(from), static_cast<size_t>(length), dst);
}

void primSpeakDBCS() {
  dbcsMode = popBoolean() != 0 ? 1 : 0;
  setValue(T_NOTHING, 0, 0, &reg_result);
}

namespace {

// ---------------------------------------------------------------------------
// Outputs and shared steps

[[noreturn]] void rejectNumber(double d) {
  setNumber(d, &reg_result);
  rejectInput(&reg_result);
}

// The text of a word-like input that is read as Logo text; lists and other
// values are refused.
const char* readableText(const Value* v, char* buffer) {
  const char* text = wordSpelling(v, buffer);
  if (text == nullptr) rejectInput(v);
  return text;
}

// Single-character lower-casing of the 8-bit code page.
char lowerChar(char c) {
  uint8_t u = static_cast<uint8_t>(c);
  if (kernelHooks.lowerChar != nullptr) return static_cast<char>(kernelHooks.lowerChar(u));
  return (u >= 'A' && u <= 'Z') ? static_cast<char>(u + 32) : c;
}

// ---------------------------------------------------------------------------
// Tests

// "word?"
void primWordP() {
  HeldValue thing;
  popValue(&thing.v);
  outputBoolean(thing.v.type != T_EMPTY && thing.v.type != T_LIST);
}

// "name?": a known word whose variable has a value.
void primNameP() {
  HeldValue name;
  popValue(&name.v);
  bool named = false;
  if (isWordLike(name.v.type) && toKnownWord(&name.v)) {
    HeldValue value;
    readVariable(&name.v, &value.v);
    named = value.v.type != T_NOTHING && value.v.type != T_FREE;
  }
  outputBoolean(named);
}

// "primitive?": bound as a primitive, an n-ary primitive or a special form.
void primPrimitiveP() {
  HeldValue name;
  popValue(&name.v);
  bool primitive = false;
  if (isWordLike(name.v.type) && toKnownWord(&name.v)) {
    HeldValue binding;
    getProperty(&name.v, &binding.v, PROP_PRIMITIVE);
    uint32_t type = binding.v.type;
    primitive = type == T_PRIMITIVE || type == T_NARY || type == T_SPECIAL;
  }
  outputBoolean(primitive);
}

// "alphaless?": case-folded order; a prefix sorts first.
void primAlphalessP() {
  HeldValue second;
  popWordText(&second.v);
  HeldValue first;
  popWordText(&first.v);
  outputBoolean(lessFolded(valueText(&first.v), valueText(&second.v)));
}

// ---------------------------------------------------------------------------
// Building words

// reg_result := one word of what printContents writes for the n inputs.
void captureInputs(int32_t n) {
  beginCapture();
  for (int32_t i = 0; i < n; ++i) {
    HeldValue item;  // the capture's growth may move the ValueStack
    copyValue(inputEntry(n, i), &item.v);
    printContents(&item.v);
  }
  endCapture(&reg_result);
  dropInputs(n);
  asInternedWord(&reg_result);
}

// "word"
void primWord(int32_t count) { captureInputs(naryInputs(count)); }

// "#word": numbers in hexadecimal.
void primHexWord(int32_t count) {
  Restore<int32_t> hex(printTable.hexNumbers, 1);
  captureInputs(naryInputs(count));
}

// ".word": the two texts joined, interned. Texts of any length are joined
// whole; a result longer than a word can be becomes a T_STRING.
void primDotWord() {
  HeldValue second;
  popWordText(&second.v);
  HeldValue first;
  popWordText(&first.v);
  std::string text = valueText(&first.v);
  text += valueText(&second.v);
  makeWordValue(T_WORD, text.c_str(), &reg_result);
}

// "char": low byte the character; in double-byte mode a lead byte takes
// the high byte as its trail byte. A zero low byte gives the empty word.
void primChar() {
  int32_t n = popIntegerInRange(1, 65535);
  char bytes[2] = {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  size_t length = 0;
  if (bytes[0] != '\0') length = isLeadByte(static_cast<uint8_t>(bytes[0])) && bytes[1] != '\0' ? 2 : 1;
  wordFromBytes(bytes, length, &reg_result);
}

// "ascii": lead + 256 * trail for a double-byte character.
void primAscii() {
  const uint8_t* text = reinterpret_cast<const uint8_t*>(popText());
  int32_t code = text[0];
  if (isLeadByte(text[0]) && text[1] != 0) code += 256 * text[1];
  outputNumber(code);
}

// "lowercase": double-byte characters are left as they are.
void primLowercase() {
  HeldValue in;
  popNonEmpty(&in.v);
  if (in.v.type == T_LIST) rejectInput(&in.v);
  std::string text = valueText(&in.v);
  for (char* p = text.data(); *p != '\0'; p = nextChar(p))
    if (nextChar(p) == p + 1) *p = lowerChar(*p);
  wordFromBytes(text.data(), text.size(), &reg_result);
}

// "makestring": a zeroed text buffer of n bytes.
void primMakestring() {
  int32_t n = popInteger();
  if (n < 0) rejectNumber(n);
  makeTextValue(&reg_result, static_cast<uint32_t>(n));
}

// ---------------------------------------------------------------------------
// Values to text and back

// "string": printed with brackets and bars.
void primString() {
  popValue(&reg_result);
  printToWord(&reg_result);
}

// "unparse": printed with bars, without a list's outer brackets.
void primUnparse() {
  HeldValue thing;
  popValue(&thing.v);
  {
    Restore<int32_t> bars(printer.barsFlag, 1);
    beginCapture();
    printContents(&thing.v);
  }
  endCapture(&reg_result);
  asInternedWord(&reg_result);
}

// "bstring"
void primBstring() {
  int truth = popBoolean();
  setValue(T_WORD, 0, specialWords[truth != 0 ? SW_BTRUE : SW_BFALSE], &reg_result);
}

// "bparse": the exact spellings of the two truth words only.
void primBparse() {
  HeldValue word;
  popWord(&word.v);
  if (word.v.data == specialWords[SW_BTRUE]) {
    outputBoolean(true);
  } else if (word.v.data == specialWords[SW_BFALSE]) {
    outputBoolean(false);
  } else {
    raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, &word.v);
  }
}

// "parse": all items of the text; the empty word gives the empty list.
void primParse() {
  HeldValue in;
  popValue(&in.v);
  char buffer[kSpellingSize];
  readText(readableText(&in.v, buffer));
}

// "readfromstring": the first item of the text, or the empty list.
void primReadfromstring() {
  HeldValue in;
  popValue(&in.v);
  char buffer[kSpellingSize];
  readItem(readableText(&in.v, buffer));
  moveValue(&reg_scratch, &reg_result);
  normalizeEmpty(&reg_result);
}

// "readmemory": the list read from length bytes at a native address (a
// whole machine address, so taken as a number rather than 32 bits).
void primReadmemory() {
  int32_t length = popInteger();
  double address = popNumber();
  if (length < 0) rejectNumber(length);
  if (length == 0) {
    clearValue(&reg_result);
    return;
  }
  if (!(address >= 1 && address < 18446744073709551616.0) || address != std::floor(address))
    rejectNumber(address);
  auto at = static_cast<uintptr_t>(address);
  readMemory(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
}

// "numtostring": always with a point, whatever the decimal separator.
void primNumtostring() {
  popValue(&reg_result);
  if (reg_result.type != T_NUMBER) return;
  printToWord(&reg_result);
  char* text = nodeText(reg_result.data);
  const char* mark = findChar(text, decimalChar);
  if (mark != nullptr) text[mark - text] = '.';
}

// "stringtonum": the point read as the decimal separator. The text is
// taken whole, however long.
void primStringtonum() {
  std::string text = popText();
  const char* point = findChar(text.c_str(), '.');
  if (point != nullptr) text[static_cast<size_t>(point - text.c_str())] = decimalChar;
  readItem(text.c_str());
  moveValue(&reg_scratch, &reg_result);
  normalizeEmpty(&reg_result);
}

// ---------------------------------------------------------------------------

const PrimitiveRow kRows[] = {
    {"ascii", 1, PK_ORDINARY, primAscii, nullptr, 0},
    {"makestring", 1, PK_ORDINARY, primMakestring, nullptr, 0},
    {"word?", 1, PK_ORDINARY, primWordP, nullptr, 0},
    {"name?", 1, PK_ORDINARY, primNameP, nullptr, 0},
    {"lowercase", 1, PK_ORDINARY, primLowercase, nullptr, 0},
    {"char", 1, PK_ORDINARY, primChar, nullptr, 0},
    {"alphaless?", 2, PK_ORDINARY, primAlphalessP, nullptr, 0},
    {"word", 2, PK_NARY, nullptr, primWord, 0},
    {"#word", 2, PK_NARY, nullptr, primHexWord, 0},
    {".word", 2, PK_ORDINARY, primDotWord, nullptr, 0},
    {"readfromstring", 1, PK_ORDINARY, primReadfromstring, nullptr, 0},
    {"readmemory", 2, PK_ORDINARY, primReadmemory, nullptr, 0},
    {"parse", 1, PK_ORDINARY, primParse, nullptr, 0},
    {"string", 1, PK_ORDINARY, primString, nullptr, 0},
    {"bstring", 1, PK_ORDINARY, primBstring, nullptr, 0},
    {"bparse", 1, PK_ORDINARY, primBparse, nullptr, 0},
    {"unparse", 1, PK_ORDINARY, primUnparse, nullptr, 0},
    {"primitive?", 1, PK_ORDINARY, primPrimitiveP, nullptr, 0},
    {"numtostring", 1, PK_ORDINARY, primNumtostring, nullptr, 0},
    {"stringtonum", 1, PK_ORDINARY, primStringtonum, nullptr, 0},
};

}  // namespace

const PrimitiveTable wordPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
