// Word helpers shared by the list and word primitives: making run-time
// words out of text (spelling a word-like value is wordSpelling, in
// kernel/symbols/equality.h), and the handler of "speakDBCS".
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/symbols/equality.h"
#include "kernel/values/value.h"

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

// Handler of "speakDBCS" (the host binds it in its order): the double-byte
// mode on or off.
void primSpeakDBCS();
