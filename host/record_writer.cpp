// The record writer: nested records of length, key and data, written as a
// stream into a file or into a global memory block that grows on demand.
// Each record's length is patched in when the record ends.
#include <cstring>
#include <iterator>
#include <string>

#include "host/files.h"
#include "host/prim_helpers.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/symbols/symbols.h"
#include "kernel/raise.h"
#include "kernel/text/printer.h"

namespace {

constexpr int32_t kMaxOpenRecords = 1000;
constexpr size_t kBlockStep = 4096;
constexpr uint64_t kLargestOffset = UINT32_MAX;

// Offsets are 32-bit: a record file holds no more than 4 GB.
uint32_t writeOffset = 0;
uint32_t openRecords[kMaxOpenRecords];
int32_t depth = 0;
int64_t lastItem = 0;  // -1: none to extend
// Between an "open..." that starts a stream and its "closewrite"; and
// whether that stream is a file.
bool writing = false;
bool writingFile = false;

// "@ does not like ! as input" with the word of the text as ! ([] for
// none).
[[noreturn]] void refuse(const char* text) {
  HeldValue word;
  if (text != nullptr) makeWordValue(T_WORD, text, &word.v);
  raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, &word.v);
}

// The block's address, grown to hold `needed` bytes plus a step when it
// is too small; an invalid handle raises the system's text.
uint8_t* lockBlockFor(uint64_t needed) {
  GlobalBlockHandle block = hostFiles.globalBlock;
  if (!globalValid(block)) raiseError(ERR_SYSTEM);
  if (globalSize(block) < needed && !globalReAlloc(block, static_cast<size_t>(needed) + kBlockStep))
    raiseError(ERR_OUT_OF_SPACE);
  return globalLock(block);
}

// Writes at the offset without moving writeOffset: the file position is
// set from the file's start for every write.
void writeAtOffset(uint32_t offset, const void* data, size_t n) {
  if (n == 0) return;
  if (hostFiles.recordMode == 1) {
    if (!writeAt(hostFiles.currentFile, offset, data, n)) raiseError(ERR_SYSTEM);
    return;
  }
  uint8_t* base = lockBlockFor(static_cast<uint64_t>(offset) + n);
  std::memcpy(base + offset, data, n);
  globalUnlock(hostFiles.globalBlock);
}

uint32_t readWordAt(uint32_t offset) {
  uint8_t bytes[4];
  if (hostFiles.recordMode == 1) {
    if (!readAt(hostFiles.currentFile, offset, bytes, 4)) raiseError(ERR_SYSTEM);
  } else {
    uint8_t* base = lockBlockFor(static_cast<uint64_t>(offset) + 4);
    std::memcpy(bytes, base + offset, 4);
    globalUnlock(hostFiles.globalBlock);
  }
  return loadWord32(bytes);
}

void writeWordAt(uint32_t offset, uint32_t v) {
  uint8_t bytes[4];
  storeWord32(v, bytes);
  writeAtOffset(offset, bytes, 4);
}

void writeBytes(const void* data, size_t n) {
  if (writeOffset + static_cast<uint64_t>(n) > kLargestOffset) raiseError(ERR_OUT_OF_SPACE);
  writeAtOffset(writeOffset, data, n);
  writeOffset += static_cast<uint32_t>(n);
}

// Opens a record: its length is written as 0 until the record ends. One
// more than the stack holds is refused, naming its key.
void beginRecord(const std::string& key) {
  if (depth == kMaxOpenRecords) refuse(key.c_str());
  uint32_t start = writeOffset;
  static const uint8_t kZeros[4] = {0, 0, 0, 0};
  writeBytes(kZeros, 4);
  writeBytes(key.c_str(), key.size() + 1);
  openRecords[depth++] = start;
}

// Ending a record when none is open is refused, naming [].
void endRecord() {
  if (depth == 0) refuse(nullptr);
  uint32_t start = openRecords[--depth];
  writeWordAt(start, writeOffset - start);
}

// The key or header input: a word of at most 64 characters.
std::string popKey() {
  HeldValue key;
  popWord(&key.v);
  return valueText(&key.v);
}

// A new stream from offset 0 with no record open, on a file (mode 1) or
// on globalBlock (mode 0).
void startWriting(int32_t mode) {
  hostFiles.recordMode = mode;
  writeOffset = 0;
  depth = 0;
  writing = true;
  writingFile = mode == 1;
}

void startFile(const char* path) {
  int fd = createForWriting(path);
  if (fd == kNoFile) raiseError(ERR_SYSTEM);
  hostFiles.currentFile = fd;
  startWriting(1);
}

// "openwritefile" path header
void primOpenwritefile() {
  std::string header = popKey();
  startFile(popText());
  beginRecord(header);
  outputNothing();
}

// "openfilew" path: no outer record is begun.
void primOpenfilew() {
  startFile(popText());
  lastItem = -1;
  outputNothing();
}

// "openwritehandle" header
void primOpenwritehandle() {
  std::string header = popKey();
  GlobalBlockHandle block = globalAlloc(kBlockStep);
  if (block == kNoGlobalBlock) raiseError(ERR_OUT_OF_SPACE);
  hostFiles.globalBlock = block;
  startWriting(0);
  beginRecord(header);
  outputNumber(block);
}

// "openrecord" key
void primOpenrecord() {
  beginRecord(popKey());
  outputNothing();
}

// One complete item: a record with the key and the bytes. An item that
// "appenditemdata" may extend is remembered first.
void writeItem(const std::string& key, const void* data, size_t n, bool extendable) {
  if (extendable) lastItem = writeOffset;
  beginRecord(key);
  writeBytes(data, n);
  endRecord();
  outputNothing();
}

// "writeitem" key address count
void primWriteitem() {
  int32_t count = popByteCount();
  const void* address = addressOf(popMachineWord());
  writeItem(popKey(), address, static_cast<size_t>(count), false);
}

// "writeitemstring" key value: the value's text as "string" makes it.
void primWriteitemstring() {
  HeldValue text;
  popValue(&text.v);
  printToWord(&text.v);
  std::string key = popKey();
  const char* characters = valueText(&text.v);
  writeItem(key, characters, std::strlen(characters), true);
}

// "writeitemkey" key
void primWriteitemkey() { writeItem(popKey(), nullptr, 0, true); }

// "appenditemdata" address count: the last item grows by the count; the
// records around it take the bytes in when they end.
void primAppenditemdata() {
  int32_t count = popByteCount();
  const void* address = addressOf(popMachineWord());
  writeBytes(address, static_cast<size_t>(count));
  if (lastItem != -1) {
    auto item = static_cast<uint32_t>(lastItem);
    writeWordAt(item, readWordAt(item) + static_cast<uint32_t>(count));
  }
  outputNothing();
}

// "closeRecord"
void primCloseRecord() {
  endRecord();
  outputNothing();
}

// "closewrite": ends the innermost open record, if any (a stream begun
// by "openfilew" may have none left); then a block is cut to what was
// written, a file is closed. With no stream being written it is refused,
// naming []: a block read since would be cut to the old stream's size.
void primClosewrite() {
  if (!writing) refuse(nullptr);
  if (depth > 0) endRecord();
  writing = false;
  bool closed = true;
  if (hostFiles.recordMode == 0) {
    if (globalValid(hostFiles.globalBlock)) globalReAlloc(hostFiles.globalBlock, writeOffset);
  } else if (hostFiles.currentFile != kNoFile) {
    closed = closeFile(hostFiles.currentFile);
  }
  hostFiles.currentFile = kNoFile;
  hostFiles.recordMode = 0;
  if (!closed) raiseError(ERR_SYSTEM);
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"openwritehandle", 1, PK_ORDINARY, primOpenwritehandle, nullptr, 0},
    {"openwritefile", 2, PK_ORDINARY, primOpenwritefile, nullptr, 0},
    {"openfilew", 1, PK_ORDINARY, primOpenfilew, nullptr, 0},
    {"openrecord", 1, PK_ORDINARY, primOpenrecord, nullptr, 0},
    {"writeitem", 3, PK_ORDINARY, primWriteitem, nullptr, 0},
    {"writeitemstring", 2, PK_ORDINARY, primWriteitemstring, nullptr, 0},
    {"writeitemkey", 1, PK_ORDINARY, primWriteitemkey, nullptr, 0},
    {"appenditemdata", 2, PK_ORDINARY, primAppenditemdata, nullptr, 0},
    {"closeRecord", 0, PK_ORDINARY, primCloseRecord, nullptr, 0},
    {"closewrite", 0, PK_ORDINARY, primClosewrite, nullptr, 0},
};

}  // namespace

const PrimitiveTable recordWriterPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void resetRecordWriter() {
  writeOffset = 0;
  depth = 0;
  lastItem = 0;
  writing = false;
}

void stopFileWriter() {
  if (writingFile) writing = false;
}
