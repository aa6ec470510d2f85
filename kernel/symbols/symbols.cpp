// The symbol table: 256 buckets of packed word text, hashed on folded
// character codes so that case variants share a bucket and a folded id.
#include "kernel/symbols/symbols.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/faults.h"
#include "kernel/raise.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

// Interns words into per-bucket buffers and turns ids back into text. Hashing picks the bucket, a
// scan finds the word's position in it, and position * 256 + bucket is the 16-bit id; two of
// these, exact then folded, make a SymbolId. Words are only appended, so an id stays valid until
// the table is freed, though a growing bucket moves its text. initSymbolTable must run before any
// word is interned.
SymbolTable symbolTable{{}, 0, ""};
uint32_t specialWords[kSpecialWordCount];

namespace {

char* newBucketText(uint32_t capacity) {
  char* text = static_cast<char*>(std::malloc(capacity));
  if (text == nullptr) raiseError(ERR_OUT_OF_SPACE);
  std::memset(text, '|', capacity);
  return text;
}

int32_t textHolds = 0;
std::vector<char*> retiredTexts;

void retireBucketText(char* text) {
  if (textHolds > 0)
    retiredTexts.push_back(text);
  else
    std::free(text);
}

void freeRetiredTexts() {
  for (char* text : retiredTexts) std::free(text);
  retiredTexts.clear();
}

}  // namespace

void holdSymbolTexts() { ++textHolds; }

void releaseSymbolTexts() {
  // Holds nest: replaced buffers are freed only when the count returns to zero.
  if (--textHolds == 0) freeRetiredTexts();
}

void freeSymbolTable() {
  freeRetiredTexts();
  for (SymbolBucket& bucket : symbolTable.symbolBuckets) {
    std::free(bucket.text);
    // Clearing the bucket lets a second call, such as the one initSymbolTable begins with, free a
    // null pointer harmlessly.
    bucket = SymbolBucket{0, nullptr, 0, 0};
  }
}

void initSymbolTable() {
  freeSymbolTable();
  for (SymbolBucket& bucket : symbolTable.symbolBuckets) {
    bucket.capacity = kBucketStep;
    bucket.text = newBucketText(kBucketStep);
  }
  symbolTable.emptyWordId = internSymbol("");
}

uint32_t symbolHash(const char* text) {
  uint32_t sum = 0;
  for (const char* p = text; *p != '\0'; p = nextChar(p)) sum += foldedCode(p);
  return sum % kSymbolBuckets;
}

// The size of the result tells the outcome: 65536 or more is a full SymbolId, 256 to 65535 only
// the folded id of another spelling, below 256 just the bucket to add to.
uint32_t lookupSymbol(const char* text) {
  uint32_t b = symbolHash(text);
  const SymbolBucket& bucket = symbolTable.symbolBuckets[b];
  uint32_t folded = 0;
  const char* word = bucket.text;
  for (uint32_t p = 1; p <= bucket.words; ++p) {
    // The earliest spelling supplies the folded id for all its case variants. In bucket 5, a first
    // word gets 261; a variant added next has exact id 517 and folded id 261.
    if (folded == 0 && equalFolded(word, text)) folded = p * 256 + b;
    if (std::strcmp(word, text) == 0) return (p * 256 + b) * 65536 + folded;
    word += std::strlen(word) + 1;
  }
  return folded != 0 ? folded : b;
}

// b must be symbolHash(text), or later lookups would search another bucket.
uint16_t addSymbol(const char* text, uint32_t b) {
  SymbolBucket& bucket = symbolTable.symbolBuckets[b];
  // The position is one byte: a bucket holds at most 255 words.
  if (bucket.words >= 255 || faultDue(FAULT_SYMBOL)) raiseError(ERR_OUT_OF_SPACE);
  uint32_t length = static_cast<uint32_t>(std::strlen(text));
  while (bucket.used + length + 1 >= bucket.capacity) {
    uint32_t capacity = bucket.capacity + kBucketStep;
    char* grown = newBucketText(capacity);
    std::memcpy(grown, bucket.text, bucket.used);
    retireBucketText(bucket.text);
    bucket.text = grown;
    bucket.capacity = capacity;
  }
  std::memcpy(bucket.text + bucket.used, text, length + 1);
  bucket.used += length + 1;
  ++bucket.words;
  // Positions count from 1, so an id is at least 256 and cannot be mistaken for a bare bucket
  // number; the largest, 255 * 256 + 255, still fits 16 bits.
  return static_cast<uint16_t>(bucket.words * 256 + b);
}

SymbolId internSymbol(const char* text) {
  uint32_t r = lookupSymbol(text);
  if (r >= 65536) return r;
  if (r >= 256) return static_cast<uint32_t>(addSymbol(text, r % 256)) * 65536 + r;
  uint16_t id = addSymbol(text, r);
  return static_cast<uint32_t>(id) * 65536 + id;
}

const char* symbolText(uint16_t id) {
  const SymbolBucket& bucket = symbolTable.symbolBuckets[id % 256];
  const char* word = bucket.text;
  for (uint32_t p = id / 256; p > 1; --p) word += std::strlen(word) + 1;
  return word;
}

const char* valueText(const Value* v) {
  switch (v->type) {
    case T_CTEXT:
      return symbolTable.ctextPointer;
    case T_BOOLEAN:
      return symbolText(exactId(specialWords[v->data != 0 ? SW_TRUE : SW_FALSE]));
    case T_STRING:
      return nodeText(v->data);
    default:
      return symbolText(exactId(v->data));
  }
}

void makeWordValue(uint32_t type, const char* text, Value* dst) {
  size_t length = std::strlen(text);
  if (length <= kMaxWordBytes) {
    setValue(type, 0, internSymbol(text), dst);
    return;
  }
  // The text may lie in a vector that the allocation moves.
  std::string copy(text, length);
  Value word{0, 0, 0};
  // The extra unit leaves room for the NUL when the length is a multiple of 12: 72 bytes ask for
  // 7, not 6.
  newList(&word, static_cast<int32_t>(length / 12 + 1), T_STRING);
  std::memcpy(nodeText(word.data), copy.data(), length + 1);
  moveValue(&word, dst);
}

void asInternedWord(const Value* v) {
  const char* text = valueText(v);
  if (std::strlen(text) <= kMaxWordBytes) {
    // Looks up without adding, so a text whose exact spelling is not interned is passed on as it
    // came.
    uint32_t r = lookupSymbol(text);
    if (r >= 65536) {
      setValue(T_WORD, 0, r, &reg_result);
      return;
    }
  }
  copyValue(v, &reg_result);
}
