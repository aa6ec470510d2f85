// The symbol table: every word of at most 64 bytes is interned once and
// carried as a 32-bit SymbolId. The high half names the exact spelling
// (used to print), the low half the case-folded word (used as identity).
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

using SymbolId = uint32_t;

constexpr int kSymbolBuckets = 256;
constexpr uint32_t kBucketStep = 256;

// A bucket's words lie back to back, each ended by a NUL, in the order they
// were added; every byte after the last word is a vertical bar. The count
// of words and of bytes used are kept alongside, so a word that itself
// begins with a bar is held like any other.
struct SymbolBucket {
  uint32_t capacity;
  char* text;
  uint32_t words;
  uint32_t used;
};

struct SymbolTable {
  SymbolBucket symbolBuckets[kSymbolBuckets];
  SymbolId emptyWordId;
  // The text a T_CTEXT Value stands for (set by writeText; never stored).
  const char* ctextPointer;
};

extern SymbolTable symbolTable;

inline uint16_t exactId(SymbolId id) { return static_cast<uint16_t>(id >> 16); }
inline uint16_t foldedId(SymbolId id) { return static_cast<uint16_t>(id); }

// Builds the 256 empty buckets and interns the empty word.
void initSymbolTable();
// Releases every bucket buffer.
void freeSymbolTable();
// While held (by native calls given the address of a word's text), a
// bucket that grows keeps its old buffer, freed when the last hold ends:
// the texts handed out stay where they are.
void holdSymbolTexts();
void releaseSymbolTexts();

uint32_t symbolHash(const char* text);
uint32_t lookupSymbol(const char* text);
uint16_t addSymbol(const char* text, uint32_t bucket);
SymbolId internSymbol(const char* text);
const char* symbolText(uint16_t id);

// Text of a word-like Value (valid until the next intern or allocation).
const char* valueText(const Value* v);
void makeWordValue(uint32_t type, const char* text, Value* dst);
void asInternedWord(const Value* v);
