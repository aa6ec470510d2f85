// The reader: Logo text to list structure. Words are interned as they are
// read; items are left in reg_scratch and lists are built in reg_result.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/values/value.h"

constexpr size_t kTokenBufferSize = 1024;

// The reader's state: the range being read and the token being built.
struct ReaderState {
  const char* readPos;
  const char* readEnd;
  char tokenBuffer[kTokenBufferSize + 1];
  int32_t bracketDepth;
  int32_t barMissing;
};

extern ReaderState reader;

// Points the reader at a range for one entry and puts the previous range
// back afterwards, so an entry made while another read is under way leaves
// that read where it was. With a text, the range is a private heap copy:
// the caller's text may lie in a vector that a collector pass moves, and
// the copy goes however the entry is left, an error included.
class ReadScope {
 public:
  explicit ReadScope(const char* text);
  ReadScope(const char* start, size_t length);
  ~ReadScope();
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

  bool empty() const { return reader.readPos == reader.readEnd; }

 private:
  const char* savedPos_;
  const char* savedEnd_;
  char* copy_ = nullptr;
};

// Resets the reader's state (start-up).
void initReader();

// Each of these copies the text first (it may lie in a vector that moves).
void readText(const char* text);   // reg_result := list of all items
void readItem(const char* text);   // reg_scratch := first item or []
void readToken(const char* text);  // reg_scratch := text as one token
// Reads the byte range in place (no NUL needed); reg_result := the list.
void readMemory(const char* address, size_t length);

void readNext();      // reg_scratch := next item, [] at the end or at ]
void readWordItem();  // as readNext, but every token is a plain word
void readList();      // reg_result := list of items until readNext gives []
void scanToken();     // appends the token at reader.readPos to reader.tokenBuffer
void tokenToValue();  // reg_scratch := the value of reader.tokenBuffer
