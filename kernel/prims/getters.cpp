// Input getters and conversions shared by every primitive, and the
// companions of the kernel's equality (kernel/symbols/equality.cpp).
#include "kernel/prims/getters.h"

#include <cmath>
#include <cstring>

#include "kernel/eval/process.h"
#include "kernel/prims/lists.h"
#include "kernel/prims/words.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "kernel/values/items.h"

namespace {

// The type test comes first because valueText is read only for plain text; a number or boolean is
// therefore not empty.
bool emptyText(const Value* v) { return isPlainText(v->type) && valueText(v)[0] == '\0'; }

// A new T_STRING holding exactly the given bytes.
// bytes must not lie in the arena.
void makeString(const char* bytes, size_t length, Value* dst) {
  // The allocation comes first: nodeText needs the node that dst->data names only after this call.
  makeTextValue(dst, static_cast<uint32_t>(length));
  std::memcpy(nodeText(dst->data), bytes, length);
}

// The low 32 bits of the number truncated toward zero, exact for every
// finite double; NaN and the infinities give 0.
int32_t truncatedLow32(double x) {
  if (!std::isfinite(x)) return 0;
  // fmod is exact and keeps the sign, so low lies strictly between -2^32 and 2^32 and fits
  // int64_t; the unsigned cast then wraps it. 3000000000 gives -1294967296, and -1.5 gives -1.
  double low = std::fmod(std::trunc(x), 4294967296.0);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(low)));
}

}  // namespace

// ---- Conversions ------------------------------------------------------

void rejectInput(const Value* v) {
  raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, v);
}

void numberToWord(Value* v) {
  char buffer[kSpellingSize];
  formatNumber(numberOf(*v), buffer);
  setValue(T_WORD, 0, internSymbol(buffer), v);
}

// The test is a range over the type tags, so it depends on their order; a value outside it is left
// as it is.
void printedText(Value* v) {
  if (v->type < T_NUMBER || v->type > T_DOTS) return;
  char buffer[kSpellingSize];
  const char* text = wordSpelling(v, buffer);
  if (text != buffer) {
    // strncpy writes no terminator when the spelling fills the space, hence the explicit zero. A
    // longer spelling is cut.
    std::strncpy(buffer, text, kSpellingSize - 1);
    buffer[kSpellingSize - 1] = '\0';
  }
  makeString(buffer, std::strlen(buffer), v);
}

void toWord(Value* v) {
  if (v->type == T_WORD) return;
  char buffer[kSpellingSize];
  const char* text = wordSpelling(v, buffer);
  if (text == nullptr || std::strlen(text) > kMaxWordBytes) rejectInput(v);
  // strcpy has no bound of its own and relies on the length test above.
  if (text != buffer) text = std::strcpy(buffer, text);
  setValue(T_WORD, 0, internSymbol(text), v);
}

// Leaves its answer in reg_scratch: the T_OBJECT value, or a cleared value when there is none, so
// callers test only the type. The lookup works on a copy, which leaves v unchanged.
void findObject(const Value* v) {
  Value word{0, 0, 0};
  copyValue(v, &word);
  if (isWordLike(word.type) && toKnownWord(&word)) {
    getProperty(&word, &reg_scratch, PROP_OBJECT);
    if (reg_scratch.type != T_OBJECT) clearValue(&reg_scratch);
  } else {
    clearValue(&reg_scratch);
  }
  clearValue(&word);
}

// ---- Getters ----------------------------------------------------------

void popWordText(Value* dst) {
  popValue(dst);
  if (!isWordLike(dst->type) || emptyText(dst)) rejectInput(dst);
  printedText(dst);
}

// The pointer reads the text held by reg_result, so use it before that register is set again or an
// allocation moves the arena.
const char* popText() {
  popWordText(&reg_result);
  return valueText(&reg_result);
}

void popWord(Value* dst) {
  popValue(dst);
  toWord(dst);
}

// Unlike popWord, which interns the spelling, this rejects a word that toKnownWord does not
// accept.
void popKnownWord(Value* dst) {
  popValue(dst);
  if (!toKnownWord(dst)) rejectInput(dst);
}

void popBinding(Value* dst) {
  HeldValue word;
  popValue(&word.v);
  findObject(&word.v);
  if (reg_scratch.type != T_OBJECT) raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, &word.v);
  // Not a numeric value: the T_NUMBER tag only carries the context key in aux and the object in
  // data, since numbers hold no reference.
  setValue(T_NUMBER, contextKey(reg_scratch), contextObject(reg_scratch), dst);
}

// Leaves either a T_LIST with items or printed text, so callers need only test for T_LIST. A list
// with no items left is not word-like and is rejected.
void popNonEmpty(Value* dst) {
  popValue(dst);
  if (itemsLeft(dst) > 0) return;
  if (!isWordLike(dst->type) || emptyText(dst)) rejectInput(dst);
  printedText(dst);
}

void readInstructionWord(Value* dst) {
  if (!isWordLike(dst->type)) rejectInput(dst);
  char buffer[kSpellingSize];
  readText(wordSpelling(dst, buffer));  // the reader copies the text first
  moveValue(&reg_result, dst);
}

void popList(Value* dst) {
  popValue(dst);
  if (dst->type != T_EMPTY && dst->type != T_LIST) rejectInput(dst);
}

double popTextNumber() {
  popValue(&reg_result);
  if (reg_result.type == T_NUMBER) return numberOf(reg_result);
  if (!isPlainText(reg_result.type)) rejectInput(&reg_result);
  const char* text = valueText(&reg_result);
  // isNumberText leaves the parsed value in lastNumber, so that is read straight after the test
  // succeeds.
  if (text[0] == '\0' || !isNumberText(text)) rejectInput(&reg_result);
  return lastNumber;
}

int32_t popInteger() { return truncatedLow32(popNumber()); }

intptr_t popMachineWord() { return truncatedMachineWord(popNumber()); }

intptr_t truncatedMachineWord(double x) {
  if (!std::isfinite(x)) return 0;
  // The magnitude's low 64 bits, negated in two's complement for a
  // negative number: exact for every finite double.
  double magnitude = std::fmod(std::fabs(std::trunc(x)), 18446744073709551616.0);
  // A negative double cannot be converted to an unsigned type, so the sign is applied afterwards:
  // -1 becomes magnitude 1, then 2^64 - 1, which is -1 as a machine word.
  auto bits = static_cast<uint64_t>(magnitude);
  if (x < 0) bits = 0 - bits;
  return static_cast<intptr_t>(static_cast<uintptr_t>(bits));
}

int32_t popIntegerInRange(double lo, double hi) {
  double x = popNumber();
  // Written as a negation so that NaN fails too. The bounds apply before truncation: for 0 to 5,
  // 5.5 is rejected and 4.9 gives 4.
  if (!(lo <= x && x <= hi)) rejectInput(&reg_result);
  return truncatedLow32(x);
}

double popAngle() {
  double x = popNumber();
  int32_t k = truncatedLow32(x * (1.0 / 360.0));
  // 360 * k in 32-bit arithmetic, wrapping as the machine word does.
  int32_t turns = static_cast<int32_t>(360u * static_cast<uint32_t>(k));
  // 750 has k = 2 and leaves 30; -400 has k = -1 and leaves -40, which the next line turns into
  // 320.
  x -= turns;
  if (x < 0) x += 360;
  return x;
}

int testBoolean() {
  if (reg_cond.type == T_BOOLEAN) return reg_cond.data != 0 ? 1 : 0;
  if (!toKnownWord(&reg_cond)) raiseError(ERR_NOT_TRUE_FALSE_COND);
  int truth = truthOf(&reg_cond);
  // truthOf answers below zero for a word that spells neither truth value.
  if (truth < 0) raiseError(ERR_NOT_TRUE_FALSE_COND);
  return truth;
}

// The instruction list lies on top, so it is popped first, into reg_result; the control list then
// goes to reg_cond and needs at least two items.
void popLoopSpec() {
  popInstructionList(&reg_result);
  popValue(&reg_cond);
  if (reg_cond.type != T_EMPTY && reg_cond.type != T_LIST) rejectInput(&reg_cond);
  if (itemsLeft(&reg_cond) < 2) raiseError(ERR_DOES_NOT_LIKE_COND);
}

// ---- Equality ---------------------------------------------------------

int32_t listPosition(const Value* v, Value* list) {
  // Positions count from 1 at the list's cursor, so 0 can mean not found. The list is released at
  // the end; a caller that still needs it passes a copy.
  int32_t found = 0;
  int32_t n = itemsLeft(list);
  for (int32_t i = 0; i < n && found == 0; ++i)
    if (valuesEqual(listItem(list, list->aux + i), v)) found = i + 1;
  clearValue(list);
  return found;
}

bool wordContains(const Value* part, const Value* whole) {
  char bp[kSpellingSize];
  char bw[kSpellingSize];
  const char* p = wordSpelling(part, bp);
  const char* w = wordSpelling(whole, bw);
  if (p == nullptr || w == nullptr) return false;
  int32_t m = charCount(p);
  int32_t n = charCount(w);
  if (m == 0) return true;
  // A part longer than the whole makes n - m negative, so no start is tried. For "ab" in "cab" the
  // starts are 0 and 1, and 1 matches.
  for (int32_t start = 0; start <= n - m; ++start, w = nextChar(w))
    if (equalFoldedN(p, w, m)) return true;
  return false;
}

bool isEmptyValue(const Value* v) {
  if (v->type == T_EMPTY) return true;
  // A T_LIST can have no items, as "list" without inputs builds, so the tag alone does not settle
  // it.
  if (v->type == T_LIST) return itemsLeft(v) <= 0;
  return emptyText(v);
}

// k counts characters from 0; a k past the end stops at the terminator and gives an empty string.
void charAt(const Value* v, int32_t k, Value* dst) {
  char buffer[kSpellingSize];
  const char* text = wordSpelling(v, buffer);
  if (text == nullptr) text = "";
  for (int32_t i = 0; i < k && *text != '\0'; ++i) text = nextChar(text);
  // Copied out first: the new long word may move the arena under text.
  char character[3] = {0, 0, 0};
  size_t length = static_cast<size_t>(nextChar(text) - text);
  if (*text == '\0') length = 0;
  std::memcpy(character, text, length);
  makeString(character, length, dst);
}
