// Word helpers shared by the list and word primitives: spelling a
// word-like value, and making run-time words out of text.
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

// dst := the word of `length` bytes at `bytes` (text outside the arena):
// a T_WORD when that exact spelling is already interned, otherwise a new
// T_STRING. Words built at run time are all made this way.
void wordFromBytes(const char* bytes, size_t length, Value* dst);

// As wordFromBytes, for `length` bytes of the text of the word `src`
// (T_WORD or T_STRING) from byte `offset`; src may be dst.
void wordFromText(const Value* src, size_t offset, size_t length, Value* dst);

// Byte offset of character `k` (from 0) of the text, or -1 when the text
// has fewer than k + 1 characters.
int32_t charOffset(const char* text, int32_t k);

// dst := the word made of characters [first, first + n) of the word src.
void wordChars(const Value* src, int32_t first, int32_t n, Value* dst);
