// Native memory primitives. Addresses are whole machine addresses held in
// numbers; nothing here checks an address: a wrong one is the program's
// fault, as in native code. Integers in memory are little-endian; reads of
// 32-bit words are signed, of 16-bit words and bytes unsigned.
#include "host/native_memory.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "host/prim_helpers.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/symbols/symbols.h"
#include "kernel/raise.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

namespace {

uint8_t* popAddress() { return static_cast<uint8_t*>(addressOf(popMachineWord())); }

// A count of bytes that a text is made from: refused below 0, and "Out of
// Space" beyond what the arena could hold.
int32_t popTextCount() {
  int32_t count = popByteCount();
  if (static_cast<uint32_t>(count) >= kArenaSize) raiseError(ERR_OUT_OF_SPACE);
  return count;
}

template <typename T>
void store(uint8_t* at, T v) {
  std::memcpy(at, &v, sizeof v);
}

template <typename T>
T load(const uint8_t* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A long word of the bytes, which are copied first: they may lie in the
// arena the allocation moves.
void outputLongWord(const char* bytes, size_t length) {
  std::string copy(bytes, length);
  Value text{0, 0, 0};
  makeTextValue(&text, static_cast<uint32_t>(length));
  std::memcpy(nodeText(text.data), copy.data(), length);
  moveValue(&text, &reg_result);
}

// "malloc" count: 0 when no block could be had.
void primMalloc() {
  int32_t count = popInteger();
  outputAddress(count < 0 ? nullptr : std::malloc(static_cast<size_t>(count)));
}

// "free" address
void primFree() {
  std::free(popAddress());
  outputNothing();
}

// "memcpy" destination source count: lowest address first, so a copy to
// just above its source repeats the bytes it starts with.
void primMemcpy() {
  int32_t count = popInteger();
  const uint8_t* source = popAddress();
  uint8_t* destination = popAddress();
  for (int32_t i = 0; i < count; ++i) destination[i] = source[i];
  outputNothing();
}

// "memset" destination byte count
void primMemset() {
  int32_t count = popInteger();
  int32_t byte = popInteger();
  uint8_t* destination = popAddress();
  if (count > 0) std::memset(destination, byte & 0xFF, static_cast<size_t>(count));
  outputNothing();
}

constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kReplaced = 127;

// Only tabs and whole carriage-return line-feed pairs survive among the
// control characters.
bool keptByte(const uint8_t* bytes, int32_t i, int32_t count) {
  uint8_t b = bytes[i];
  if (b >= 32 || b == kTab) return true;
  if (b == kReturn) return i + 1 < count && bytes[i + 1] == kLineFeed;
  if (b == kLineFeed) return i > 0 && bytes[i - 1] == kReturn;
  return false;
}

// "replacchars" address count. A carriage return before a line feed is
// always kept, so the byte before a line feed reads the same rewritten or
// not.
void primReplacchars() {
  int32_t count = popInteger();
  uint8_t* bytes = popAddress();
  for (int32_t i = 0; i < count; ++i)
    if (!keptByte(bytes, i, count)) bytes[i] = kReplaced;
  outputNothing();
}

// "removelf" address count: the bytes after the new end keep their old
// contents.
void primRemovelf() {
  int32_t count = popInteger();
  uint8_t* bytes = popAddress();
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i)
    if (bytes[i] != kLineFeed) bytes[kept++] = bytes[i];
  outputNumber(kept);
}

// "dd" address number
void primDd() {
  double d = popNumber();
  store(popAddress(), d);
  outputNothing();
}

// "ed" address
void primEd() { outputNumber(load<double>(popAddress())); }

// "dl" address value
void primDl() {
  int32_t v = popInteger();
  store(popAddress(), v);
  outputNothing();
}

// "el" address
void primEl() { outputNumber(load<int32_t>(popAddress())); }

// "dw" address value
void primDw() {
  auto v = static_cast<uint16_t>(popInteger());
  store(popAddress(), v);
  outputNothing();
}

// "ew" address
void primEw() { outputNumber(load<uint16_t>(popAddress())); }

// "db" address value
void primDb() {
  auto v = static_cast<uint8_t>(popInteger());
  store(popAddress(), v);
  outputNothing();
}

// "eb" address
void primEb() { outputNumber(load<uint8_t>(popAddress())); }

// "ds" address text: an empty input other than a list stores the zero
// byte alone; a list, even an empty one, is refused.
void primDs() {
  HeldValue text;
  popValue(&text.v);
  bool alone = text.v.type != T_LIST && isEmptyValue(&text.v);
  if (!alone) {
    pushValue(&text.v);
    popWordText(&text.v);
  }
  const char* characters = alone ? "" : valueText(&text.v);
  std::memcpy(popAddress(), characters, std::strlen(characters) + 1);
  outputNothing();
}

// "es" address
void primEs() {
  const char* text = reinterpret_cast<const char*>(popAddress());
  size_t length = std::strlen(text);
  if (length >= kArenaSize) raiseError(ERR_OUT_OF_SPACE);
  outputLongWord(text, length);
}

// "esl" address count: a zero byte among the count ends the text.
void primEsl() {
  int32_t count = popTextCount();
  const char* bytes = reinterpret_cast<const char*>(popAddress());
  outputLongWord(bytes, static_cast<size_t>(count));
}

// "strlen" value: 0 for anything but a word or a long word.
void primStrlen() {
  HeldValue v;
  popValue(&v.v);
  bool text = v.v.type == T_WORD || v.v.type == T_STRING;
  outputNumber(text ? static_cast<double>(std::strlen(valueText(&v.v))) : 0);
}

// "charsize" address
void primCharsize() { outputNumber(isLeadByte(*popAddress()) ? 2 : 1); }

// "chartype" address
void primChartype() { outputNumber(charClass(reinterpret_cast<const char*>(popAddress()))); }

// "type" value
void primType() {
  HeldValue v;
  popValue(&v.v);
  outputNumber(v.v.type);
}

// "offset" value: the data word, signed.
void primOffset() {
  HeldValue v;
  popValue(&v.v);
  outputNumber(static_cast<int32_t>(v.v.data));
}

// Whether the half of a SymbolId names a word of its bucket: the id is
// the word's place in the bucket (from 1) times 256, plus the bucket.
bool symbolHalfExists(uint16_t half) {
  uint32_t place = half / 256u;
  return place >= 1 && place <= symbolTable.symbolBuckets[half % 256u].words;
}

// "sym" number: the word of that SymbolId. A number that names no word
// is refused: its text would be sought past the end of its bucket.
void primSym() {
  auto id = static_cast<SymbolId>(popInteger());
  if (!symbolHalfExists(exactId(id)) || !symbolHalfExists(foldedId(id))) rejectInput(&reg_result);
  setValue(T_WORD, 0, id, &reg_result);
}

// "hash" bucket: the address of the bucket's text-pointer field.
void primHash() {
  int32_t bucket = popInteger();
  auto first = reinterpret_cast<uintptr_t>(&symbolTable.symbolBuckets[0].text);
  outputNumber(static_cast<double>(first + static_cast<uintptr_t>(static_cast<intptr_t>(bucket)) *
                                               sizeof(SymbolBucket)));
}

const PrimitiveRow kRows[] = {
    {"malloc", 1, PK_ORDINARY, primMalloc, nullptr, 0},
    {"memcpy", 3, PK_ORDINARY, primMemcpy, nullptr, 0},
    {"memset", 3, PK_ORDINARY, primMemset, nullptr, 0},
    {"replacchars", 2, PK_ORDINARY, primReplacchars, nullptr, 0},
    {"removelf", 2, PK_ORDINARY, primRemovelf, nullptr, 0},
    {"free", 1, PK_ORDINARY, primFree, nullptr, 0},
    {"sym", 1, PK_ORDINARY, primSym, nullptr, 0},
    {"offset", 1, PK_ORDINARY, primOffset, nullptr, 0},
    {"type", 1, PK_ORDINARY, primType, nullptr, 0},
    {"hash", 1, PK_ORDINARY, primHash, nullptr, 0},
    {"dd", 2, PK_ORDINARY, primDd, nullptr, 0},
    {"ed", 1, PK_ORDINARY, primEd, nullptr, 0},
    {"dl", 2, PK_ORDINARY, primDl, nullptr, 0},
    {"el", 1, PK_ORDINARY, primEl, nullptr, 0},
    {"dw", 2, PK_ORDINARY, primDw, nullptr, 0},
    {"ew", 1, PK_ORDINARY, primEw, nullptr, 0},
    {"db", 2, PK_ORDINARY, primDb, nullptr, 0},
    {"eb", 1, PK_ORDINARY, primEb, nullptr, 0},
    {"ds", 2, PK_ORDINARY, primDs, nullptr, 0},
    {"es", 1, PK_ORDINARY, primEs, nullptr, 0},
    {"esl", 2, PK_ORDINARY, primEsl, nullptr, 0},
    {"strlen", 1, PK_ORDINARY, primStrlen, nullptr, 0},
    {"charsize", 1, PK_ORDINARY, primCharsize, nullptr, 0},
    {"chartype", 1, PK_ORDINARY, primChartype, nullptr, 0},
};

}  // namespace

const PrimitiveTable nativeMemoryPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
