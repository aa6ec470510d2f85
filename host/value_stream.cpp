// The value-stream reader: "openfiler" maps a file read-only, "openmemoryr"
// points the cursor at memory, "fileread" decodes one tagged value at the
// cursor and "closefile" closes the stream. A stream on a file is read no
// further than the end of its view; memory the program gave is read as it
// stands.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/prim_helpers.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/symbols/symbols.h"
#include "kernel/raise.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"

namespace {

enum StreamTag : uint8_t {
  kTagEmpty = 0x00,
  kTagList = 0x01,
  kTagNumber = 0x02,
  kTagQuoted = 0x04,
  kTagDots = 0x05,
  kTagWord = 0x06,
  kTagLongWord = 0x07,
  kTagData = 0x15,
  kTagEnd = 0xFF,
};

// The name "openfiler" was last given, shown when a read runs past the
// view or finds no stream; none before the first.
std::string streamName;
bool streamNamed = false;

// A value that would run past the end of the view, or a read with no
// stream: "fileread does not like NAME as input" ([] before any file).
[[noreturn]] void overrun() {
  HeldValue name;
  if (streamNamed) makeWordValue(T_WORD, streamName.c_str(), &name.v);
  raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, &name.v);
}

// A tag the stream does not know: "fileread does not like TAG as input".
[[noreturn]] void unknownTag(uint8_t tag) {
  Value number{0, 0, 0};
  setNumber(tag, &number);
  raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, &number);
}

void need(size_t n) {
  if (hostFiles.streamSource != StreamSource::view) return;
  if (static_cast<size_t>(hostFiles.streamEnd - hostFiles.streamCursor) < n) overrun();
}

// The next n bytes; the cursor moves past them.
const uint8_t* take(size_t n) {
  need(n);
  const uint8_t* at = hostFiles.streamCursor;
  hostFiles.streamCursor += n;
  return at;
}

uint32_t takeWord32() { return loadWord32(take(4)); }

// A text ended by a zero byte, the cursor moved past the zero.
const char* takeText(size_t& length) {
  const uint8_t* at = hostFiles.streamCursor;
  if (hostFiles.streamSource == StreamSource::view) {
    const void* zero = std::memchr(at, 0, static_cast<size_t>(hostFiles.streamEnd - at));
    if (zero == nullptr) overrun();
    length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - at);
  } else {
    length = std::strlen(reinterpret_cast<const char*>(at));
  }
  take(length + 1);
  return reinterpret_cast<const char*>(at);
}

// The upper half of the double comes first, each half little-endian.
void decodeNumber() {
  uint32_t high = takeWord32();
  uint32_t low = takeWord32();
  setValue(T_NUMBER, low, high, &reg_scratch);
}

void decodeLongWord() {
  size_t length = 0;
  // Copied before the word is made: the text may lie in the arena itself.
  const char* at = takeText(length);
  std::string text(at, length);
  if (length >= kArenaSize) raiseError(ERR_OUT_OF_SPACE);
  makeTextValue(&reg_scratch, static_cast<uint32_t>(length));
  std::memcpy(nodeText(reg_scratch.data), text.data(), length + 1);
}

// The data stays where it is: the value is its address.
void decodeData() {
  uint32_t length = takeWord32();
  const uint8_t* data = take(length);
  setNumber(static_cast<double>(reinterpret_cast<uintptr_t>(data)), &reg_scratch);
}

// reg_scratch := the value of a tag other than a list's; the end marker
// gives T_NOTHING. A tag the stream does not know is consumed and refused.
void decodeScalar(uint8_t tag) {
  size_t length = 0;
  switch (tag) {
    case kTagEmpty: clearValue(&reg_scratch); return;
    case kTagNumber: decodeNumber(); return;
    case kTagQuoted: makeWordValue(T_QUOTED, takeText(length), &reg_scratch); return;
    case kTagDots: makeWordValue(T_DOTS, takeText(length), &reg_scratch); return;
    case kTagWord: makeWordValue(T_WORD, takeText(length), &reg_scratch); return;
    case kTagLongWord: decodeLongWord(); return;
    case kTagData: decodeData(); return;
    case kTagEnd: setValue(T_NOTHING, 0, 0, &reg_scratch); return;
    default: unknownTag(tag);
  }
}

// Appends reg_scratch to the list in reg_result, which holds `count`
// items in a vector grown by half again whenever it is full: a long list
// is copied a few times over, not once per item.
void appendGrowing(int32_t& count) {
  uint32_t node = reg_result.data;
  int32_t capacity = nodeTable[node].length;
  if (count == capacity) resizeVector(node, capacity + std::max(capacity / 2, 4));
  nodeSlots(node)[count++] = reg_scratch;
  reg_scratch = Value{0, 0, 0};  // moved into the slot
}

// Cuts the finished list in reg_result to its items; an empty one
// becomes the empty list.
void finishList(int32_t count) {
  resizeVector(reg_result.data, count);
  normalizeEmpty(&reg_result);
}

// reg_result := one value. Lists are decoded in this one loop: the list
// under construction is in reg_result and each enclosing one waits on the
// ValueStack (its count in `enclosing`), so only the stack limit bounds the
// nesting.
void decodeValue() {
  std::vector<int32_t> enclosing;  // the counts of the lists on the stack
  int32_t count = 0;
  bool inList = false;
  for (;;) {
    uint8_t tag = *take(1);
    if (tag == kTagList) {
      if (inList) {
        growStack();
        pushValue(&reg_result);
        enclosing.push_back(count);
      }
      newList(&reg_result, 0, T_LIST);
      count = 0;
      inList = true;
      continue;
    }
    decodeScalar(tag);
    if (!inList) {
      moveValue(&reg_scratch, &reg_result);
      return;
    }
    if (reg_scratch.type == T_NOTHING) {
      finishList(count);
      if (enclosing.empty()) return;
      moveValue(&reg_result, &reg_scratch);
      popValue(&reg_result);
      count = enclosing.back();
      enclosing.pop_back();
    }
    appendGrowing(count);
  }
}

// Unmaps the view and closes the shared file; a cursor left in the view
// points nowhere, one into the program's memory stays.
void closeStream() {
  if (hostFiles.streamSource == StreamSource::view) hostFiles.streamSource = StreamSource::none;
  closeSharedFile(hostFiles.streamView);
}

// "openfiler" path: the file open before is closed once the new one is
// mapped (a name that cannot be opened leaves it open). An empty file has
// an empty view, which every read runs past.
void primOpenfiler() {
  const char* path = popText();
  OpenFile file(openNamedFile(path));
  FileView view{nullptr, 0};
  if (!mapWholeFile(file.fd, view)) raiseError(ERR_SYSTEM);
  closeStream();
  streamName = path;
  streamNamed = true;
  hostFiles.currentFile = file.release();
  hostFiles.streamView = view;
  hostFiles.streamSource = StreamSource::view;
  hostFiles.streamCursor = view.address;
  hostFiles.streamEnd = view.address + view.length;
  outputNothing();
}

// "openmemoryr" address
void primOpenmemoryr() {
  hostFiles.streamCursor = static_cast<const uint8_t*>(addressOf(popMachineWord()));
  hostFiles.streamSource = StreamSource::memory;
  outputNothing();
}

// "fileread": with no stream to read (none opened, or its file closed)
// the read is refused like one past the end.
void primFileread() {
  if (hostFiles.streamSource == StreamSource::none) overrun();
  decodeValue();
}

// "closefile"
void primClosefile() {
  closeStream();
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"openfiler", 1, PK_ORDINARY, primOpenfiler, nullptr, 0},
    {"openmemoryr", 1, PK_ORDINARY, primOpenmemoryr, nullptr, 0},
    {"fileread", 0, PK_ORDINARY, primFileread, nullptr, 0},
    {"closefile", 0, PK_ORDINARY, primClosefile, nullptr, 0},
};

}  // namespace

const PrimitiveTable streamPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void resetStreamReader() {
  streamName.clear();
  streamNamed = false;
}
