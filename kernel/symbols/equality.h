// Equality of values and what it is made of: the spelling of word-like
// values, the interned word a value spells, and the truth words.
// "Word-like" is T_NUMBER, T_BOOLEAN, T_QUOTED, T_DOTS, T_WORD, T_STRING.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/values/value.h"

// Room for the spelling of any word-like value that is not a T_STRING.
constexpr size_t kSpellingSize = 320;

// The text a word-like value prints as (numbers in their printed form,
// quoted and dotted words with their mark), in `buffer` or in the value's
// own storage; nullptr for lists and every other type. Valid until the
// next allocation.
const char* wordSpelling(const Value* v, char* buffer);

// Makes v the T_WORD it spells; false, v unchanged, when it is not
// word-like, is longer than a word, or no spelling of it (in any case) is
// interned.
bool toKnownWord(Value* v);

// 1 true, 0 false, -1 when the value is neither a boolean nor one of the
// truth words of SpecialWords.
int truthOf(const Value* v);

// Nonzero: words compare by exact spelling instead of case-folded.
extern int32_t exactCompare;
bool valuesEqual(const Value* a, const Value* b);
// From 2^52 up every double is whole, and so are the infinities; NaN is not.
inline bool isWholeNumber(double d) {
  if (d < 4503599627370496.0 && d > -4503599627370496.0)
    return static_cast<double>(static_cast<int64_t>(d)) == d;
  return d == d;
}
// numbersEqual for a pair that is not two whole numbers.
bool fractionsEqual(double a, double b);
// The equality of two numbers: whole numbers by value, any other pair by
// their spellings to twelve significant digits.
inline bool numbersEqual(double a, double b) {
  if (isWholeNumber(a) && isWholeNumber(b)) return a == b;
  return fractionsEqual(a, b);
}
