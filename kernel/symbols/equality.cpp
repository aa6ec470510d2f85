// The kernel's equality of values, with the word spellings and truth words
// it compares by.
#include "kernel/symbols/equality.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/raise.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "kernel/values/items.h"

int32_t exactCompare = 0;

namespace {

bool textsEqual(const char* a, const char* b) {
  return exactCompare != 0 ? std::strcmp(a, b) == 0 : equalFolded(a, b);
}

// x is a number; y any value.
bool numericTextEqual(const Value* x, const Value* y) {
  double dx = numberOf(*x);
  if (y->type == T_NUMBER) return numbersEqual(dx, numberOf(*y));
  if (!isPlainText(y->type)) return false;
  char bx[kSpellingSize];
  char by[kSpellingSize];
  formatNumber(dx, bx);
  return textsEqual(bx, wordSpelling(y, by));
}

// Nesting deeper than this is compared no further: it is either a list
// that contains itself or deeper than the native stack should carry.
constexpr int kMaxCompareDepth = 10000;
int compareDepth = 0;

struct CompareLevel {
  CompareLevel() {
    if (++compareDepth > kMaxCompareDepth) {
      --compareDepth;
      raiseError(ERR_OUT_OF_SPACE);
    }
  }
  ~CompareLevel() { --compareDepth; }
  CompareLevel(const CompareLevel&) = delete;
  CompareLevel& operator=(const CompareLevel&) = delete;
};

bool listsEqual(const Value* a, const Value* b) {
  if (b->type != T_LIST) return false;
  int32_t n = itemsLeft(a);
  if (itemsLeft(b) != n) return false;
  CompareLevel level;
  for (int32_t i = 0; i < n; ++i)
    if (!valuesEqual(listItem(a, a->aux + i), listItem(b, b->aux + i))) return false;
  return true;
}

bool wordsEqual(const Value* a, const Value* b) {
  int ta = truthOf(a);
  // Two interned words: the ids are the (case-folded or exact) texts.
  if (a->type == T_WORD && b->type == T_WORD && ta < 0)
    return exactCompare != 0 ? a->data == b->data : foldedId(a->data) == foldedId(b->data);
  int tb = ta < 0 ? -1 : truthOf(b);
  if (ta >= 0 && tb >= 0) return ta == tb;
  if (b->type == T_NUMBER) return numericTextEqual(b, a);
  if (!isWordLike(b->type)) return false;
  char ba[kSpellingSize];
  char bb[kSpellingSize];
  return textsEqual(wordSpelling(a, ba), wordSpelling(b, bb));
}

}  // namespace

// Two numbers whose twelve-digit spellings are the same both lie within
// half a unit of the twelfth digit of that spelling, so they differ by at
// most 1.00000000001e-11 of the larger magnitude: pairs ten times further
// apart are told unequal without printing them. Where 1e-10 of the larger
// underflows, texts that are the same mean numbers that are the same.
bool fractionsEqual(double a, double b) {
  if (a == b) return true;
  if (std::fabs(a - b) > 1e-10 * std::fmax(std::fabs(a), std::fabs(b))) return false;
  char ba[kSpellingSize];
  char bb[kSpellingSize];
  formatNumber(a, ba);
  formatNumber(b, bb);
  return textsEqual(ba, bb);
}

const char* wordSpelling(const Value* v, char* buffer) {
  switch (v->type) {
    case T_NUMBER:
      formatNumber(numberOf(*v), buffer);
      return buffer;
    case T_QUOTED:
      std::snprintf(buffer, kSpellingSize, "\"%s", valueText(v));
      return buffer;
    case T_DOTS:
      std::snprintf(buffer, kSpellingSize, ":%s", valueText(v));
      return buffer;
    case T_BOOLEAN: case T_WORD: case T_STRING:
      return valueText(v);
    default:
      return nullptr;
  }
}

bool toKnownWord(Value* v) {
  if (v->type == T_WORD) return true;
  char buffer[kSpellingSize];
  const char* text = wordSpelling(v, buffer);
  if (text == nullptr || std::strlen(text) > kMaxWordBytes) return false;
  if (text != buffer) text = std::strcpy(buffer, text);
  uint32_t r = lookupSymbol(text);
  if (r < 256) return false;
  SymbolId id = r >= 65536 ? r : internSymbol(text);
  setValue(T_WORD, 0, id, v);
  return true;
}

int truthOf(const Value* v) {
  if (v->type == T_BOOLEAN) return v->data != 0 ? 1 : 0;
  if (!isWordLike(v->type)) return -1;
  Value word = *v;
  retainValue(word);
  int truth = -1;
  if (toKnownWord(&word)) {
    uint16_t folded = foldedId(symbolOf(word));
    uint32_t id = static_cast<uint32_t>(folded) << 16 | folded;
    for (int s = SW_TRUE; s < SW_FALSE + 4 && truth < 0; ++s)
      if (specialWords[s] == id) truth = s < SW_FALSE ? 1 : 0;
  }
  clearValue(&word);
  return truth;
}

bool valuesEqual(const Value* a, const Value* b) {
  if (valuesIdentical(a, b)) return true;
  switch (a->type) {
    case T_LIST:
      return listsEqual(a, b);
    case T_NUMBER:
      return numericTextEqual(a, b);
    case T_BOOLEAN: case T_QUOTED: case T_DOTS: case T_WORD: case T_STRING:
      return wordsEqual(a, b);
    default:
      return false;
  }
}
