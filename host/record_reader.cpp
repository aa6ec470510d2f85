// The record reader: records of a mapped file or of a global memory block
// found by offset, their children searched by key, and their data read as
// Logo text or copied out as bytes. Every offset and length is checked
// against the view or block before it is followed.
#include <cstring>
#include <iterator>
#include <string>

#include "host/files.h"
#include "host/prim_helpers.h"
#include "kernel/guards.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/symbols/symbols.h"
#include "kernel/raise.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"

namespace {

// The bytes offsets count from, for the length of one primitive: the view
// of the file, or the block locked until the primitive ends.
class RecordBase {
 public:
  RecordBase() {
    if (hostFiles.recordMode == 1) {
      bytes_ = hostFiles.recordView.address;
      size_ = hostFiles.recordView.length;
      if (hostFiles.currentFile == kNoFile) noFile();
      return;
    }
    block_ = hostFiles.globalBlock;
    if (!globalValid(block_)) noFile();
    size_ = globalSize(block_);
    bytes_ = globalLock(block_);
  }
  ~RecordBase() {
    if (block_ != kNoGlobalBlock) globalUnlock(block_);
  }
  RecordBase(const RecordBase&) = delete;
  RecordBase& operator=(const RecordBase&) = delete;

  const uint8_t* at(uint64_t offset) const { return bytes_ + offset; }
  uint64_t size() const { return size_; }

 private:
  [[noreturn]] static void noFile() {
    setNoFileError();
    raiseError(ERR_SYSTEM);
  }
  const uint8_t* bytes_ = nullptr;
  uint64_t size_ = 0;
  GlobalBlockHandle block_ = kNoGlobalBlock;
};

// A record as found: where it starts, its length, the length of its key.
struct Record {
  uint64_t start;
  uint32_t length;
  uint32_t keyLength;
  uint64_t end() const { return start + length; }
  uint64_t data() const { return start + 5 + keyLength; }
};

// "@ does not like ! as input" with the offset of the record that is not
// there (or not whole) as !.
[[noreturn]] void badOffset(uint64_t offset) {
  Value number{0, 0, 0};
  setNumber(static_cast<double>(offset), &number);
  raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, &number);
}

// The record at the offset, which must lie whole within `limit`: its
// length field, a key ended by its zero, its data.
Record recordAt(const RecordBase& base, uint64_t offset, uint64_t limit) {
  if (limit > base.size() || offset + 5 > limit) badOffset(offset);
  uint32_t length = loadWord32(base.at(offset));
  if (length < 5 || offset + length > limit) badOffset(offset);
  const void* zero = std::memchr(base.at(offset + 4), 0, length - 4);
  if (zero == nullptr) badOffset(offset);
  auto keyLength = static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - base.at(offset + 4));
  return Record{offset, length, keyLength};
}

Record popRecord(const RecordBase& base) {
  int32_t offset = popInteger();
  if (offset < 0) rejectInput(&reg_result);
  return recordAt(base, static_cast<uint64_t>(offset), base.size());
}

// The child of the record whose key is the text, compared byte for byte;
// false when no child has it.
bool findChild(const RecordBase& base, const Record& parent, const std::string& key, Record& found) {
  for (uint64_t cursor = parent.data(); cursor != parent.end();) {
    Record child = recordAt(base, cursor, parent.end());
    if (child.keyLength == key.size() && std::memcmp(base.at(cursor + 4), key.data(), key.size()) == 0) {
      found = child;
      return true;
    }
    cursor = child.end();
  }
  return false;
}

// reg_result := the first item of the record's data ([] when it holds
// none); as a plain word whatever it reads like, for "keystring".
void readFirstItem(const RecordBase& base, const Record& record, bool asWord) {
  {
    // The reader reads the data in place, and its range is put back after.
    Restore<const char*> pos(reader.readPos, reinterpret_cast<const char*>(base.at(record.data())));
    Restore<const char*> end(reader.readEnd, reinterpret_cast<const char*>(base.at(record.end())));
    if (asWord)
      readWordItem();
    else
      readNext();
  }
  moveValue(&reg_scratch, &reg_result);
  normalizeEmpty(&reg_result);
}

enum class ChildOutput { word, item, offset };

// "keystring", "keydata" and "&key": offset key
void outputChild(ChildOutput kind) {
  std::string key;
  {
    HeldValue word;
    popWord(&word.v);
    key = valueText(&word.v);
  }
  RecordBase base;
  Record parent = popRecord(base);
  Record child{0, 0, 0};
  if (!findChild(base, parent, key, child)) {
    clearValue(&reg_result);
  } else if (kind == ChildOutput::offset) {
    outputNumber(static_cast<double>(child.start));
  } else {
    readFirstItem(base, child, kind == ChildOutput::word);
  }
}

void primKeystring() { outputChild(ChildOutput::word); }
void primKeydata() { outputChild(ChildOutput::item); }
void primAmpersandKey() { outputChild(ChildOutput::offset); }

// "recordkey" offset: a long word of the key's text.
void primRecordkey() {
  RecordBase base;
  Record record = popRecord(base);
  Value text{0, 0, 0};
  makeTextValue(&text, record.keyLength);
  std::memcpy(nodeText(text.data), base.at(record.start + 4), record.keyLength);
  moveValue(&text, &reg_result);
}

// "recorddata" offset
void primRecorddata() {
  RecordBase base;
  Record record = popRecord(base);
  readFirstItem(base, record, false);
}

// "recordlength" offset
void primRecordlength() {
  RecordBase base;
  outputNumber(popRecord(base).length);
}

// "&recorddata" offset
void primAmpersandRecorddata() {
  RecordBase base;
  outputNumber(static_cast<double>(popRecord(base).data()));
}

// "copyrecorddata" address offset count
void primCopyrecorddata() {
  int32_t count = popByteCount();
  int32_t offset = popInteger();
  RecordBase base;
  if (offset < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > base.size())
    rejectInput(&reg_result);
  void* address = addressOf(popMachineWord());
  if (count > 0) std::memcpy(address, base.at(static_cast<uint64_t>(offset)), static_cast<size_t>(count));
  outputNothing();
}

// Opens and maps the record file of the path: a file already open stays
// open, and its view mapped.
void openRecordFile(const char* path) {
  OpenFile file(openNamedFile(path));
  FileView view{nullptr, 0};
  if (!mapWholeFile(file.fd, view)) raiseError(ERR_SYSTEM);
  hostFiles.currentFile = file.release();
  hostFiles.recordView = view;
  hostFiles.recordMode = 1;
}

// "openreadfile" path
void primOpenreadfile() {
  openRecordFile(popText());
  outputNothing();
}

// "openfilemap" path address: three machine words at the address. A view
// has no handle of its own on this system: the third word is the view's
// length, which is what native code needs to use or release it.
void primOpenfilemap() {
  auto* words = static_cast<intptr_t*>(addressOf(popMachineWord()));
  openRecordFile(popText());
  words[0] = reinterpret_cast<intptr_t>(hostFiles.recordView.address);
  words[1] = hostFiles.currentFile;
  words[2] = static_cast<intptr_t>(hostFiles.recordView.length);
  outputNothing();
}

// "openreadhandle" handle
void primOpenreadhandle() {
  hostFiles.globalBlock = popMachineWord();
  hostFiles.recordMode = 0;
  outputNothing();
}

// "closeread"
void primCloseread() {
  closeSharedFile(hostFiles.recordView);
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"openreadhandle", 1, PK_ORDINARY, primOpenreadhandle, nullptr, 0},
    {"openreadfile", 1, PK_ORDINARY, primOpenreadfile, nullptr, 0},
    {"openfilemap", 2, PK_ORDINARY, primOpenfilemap, nullptr, 0},
    {"closeread", 0, PK_ORDINARY, primCloseread, nullptr, 0},
    {"keystring", 2, PK_ORDINARY, primKeystring, nullptr, 0},
    {"keydata", 2, PK_ORDINARY, primKeydata, nullptr, 0},
    {"&key", 2, PK_ORDINARY, primAmpersandKey, nullptr, 0},
    {"recordkey", 1, PK_ORDINARY, primRecordkey, nullptr, 0},
    {"recorddata", 1, PK_ORDINARY, primRecorddata, nullptr, 0},
    {"recordlength", 1, PK_ORDINARY, primRecordlength, nullptr, 0},
    {"&recorddata", 1, PK_ORDINARY, primAmpersandRecorddata, nullptr, 0},
    {"copyrecorddata", 3, PK_ORDINARY, primCopyrecorddata, nullptr, 0},
};

}  // namespace

const PrimitiveTable recordReaderPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
