// Whole files and source loading: a file read into a word, heap memory or
// a global block; memory or a text written to a file; the path test; plain
// and scrambled sources, and the writing of scrambled ones. Plain paths
// follow the current directory; sources lie below the boot folder.
#include "host/files.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "host/prim_helpers.h"
#include "host/platform/system.h"
#include "host/startup.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"

namespace {

constexpr HostFiles kNoHostFiles{kNoFile,        {nullptr, 0}, StreamSource::none, nullptr, nullptr,
                                 kNoGlobalBlock, 0,            {nullptr, 0}};

}  // namespace

HostFiles hostFiles = kNoHostFiles;

namespace {

// A scrambled source carries no header: every byte is combined with the
// byte of this phrase at its position modulo 91, and with the mask.
constexpr char kScramblePhrase[] =
    "Quill lanterns drift past amber harbors; nobody counts the gulls, though Mira keeps ledgers";
static_assert(sizeof kScramblePhrase - 1 == 91, "the phrase is 91 characters");
constexpr unsigned char kScrambleMask = 0xA7;

constexpr char kSourceFolder[] = "Logo Code";

// Reads the whole file; a file that cannot be opened or read raises
// "@ does not like ! as input" with the word in reg_result, one longer
// than the arena could ever hold "Out of Space" (a device such as
// /dev/zero never ends).
void readNamedFile(const std::string& path, std::vector<char>& bytes) {
  ReadResult result = readWholeFile(path.c_str(), bytes, kArenaSize - 1);
  if (result == ReadResult::tooLarge) raiseError(ERR_OUT_OF_SPACE);
  if (result != ReadResult::ok) raiseError(ERR_DOES_NOT_LIKE_RESULT);
}

// The size of the open file, whose descriptor the caller holds.
size_t sizeOfOpenFile(int fd) {
  uint64_t length = 0;
  if (!fileLength(fd, length)) raiseError(ERR_DOES_NOT_LIKE_RESULT);
  return static_cast<size_t>(length);
}

// Reads the open file into the buffer of its size and closes it; false
// when the read or the close fails.
bool readAndClose(OpenFile& file, void* buffer, size_t size) {
  size_t got = 0;
  bool read = readFully(file.fd, buffer, size, got);
  bool closed = closeFile(file.release());
  return read && closed;
}

// Creates (or empties) the file; one that cannot be created raises
// ErrorCode 21 with the system's text.
int createNamedFile(const char* path) {
  int fd = createForWriting(path);
  if (fd == kNoFile) raiseError(ERR_SYSTEM);
  return fd;
}

// Writes the bytes and closes the file; a failure of either raises
// "@ does not like ! as input" with the word in reg_result.
void writeAndClose(OpenFile& file, const void* data, size_t length) {
  bool written = writeFully(file.fd, data, length);
  bool closed = closeFile(file.release());
  if (!written || !closed) raiseError(ERR_DOES_NOT_LIKE_RESULT);
}

void loadSource(const std::string& path, bool scrambled) {
  std::vector<char> bytes;
  readNamedFile(path, bytes);
  if (scrambled) scrambleBuffer(bytes.data(), bytes.size());
  bytes.push_back('\0');
  loadDefinitions(bytes.data());
  outputNothing();
}

// "file?" path
void primFileP() {
  const char* path = popText();
  outputBoolean(pathExists(path));
}

// "filesize" path: the low 32 bits of the size, as the system's own
// size query gives them.
void primFilesize() {
  OpenFile file(openNamedFile(popText()));
  size_t size = sizeOfOpenFile(file.fd);
  outputNumber(static_cast<double>(static_cast<uint32_t>(size)));
}

// "filetostring" path
void primFiletostring() {
  std::string path = popText();
  std::vector<char> bytes;
  readNamedFile(path, bytes);
  if (bytes.size() >= kArenaSize) raiseError(ERR_OUT_OF_SPACE);
  Value text{0, 0, 0};
  makeTextValue(&text, static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(nodeText(text.data), bytes.data(), bytes.size());
  moveValue(&text, &reg_result);
}

// "filetomemory" path: a heap block that "free" releases. An empty file
// still gets a block of its own, so its address is never 0.
void primFiletomemory() {
  OpenFile file(openNamedFile(popText()));
  size_t size = sizeOfOpenFile(file.fd);
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) raiseError(ERR_OUT_OF_SPACE);
  if (!readAndClose(file, block, size)) {
    std::free(block);
    raiseError(ERR_DOES_NOT_LIKE_RESULT);
  }
  outputAddress(block);
}

// "filetoglobal" path: the new block becomes the record files' block.
void primFiletoglobal() {
  OpenFile file(openNamedFile(popText()));
  size_t size = sizeOfOpenFile(file.fd);
  GlobalBlockHandle handle = globalAlloc(size);
  if (handle == kNoGlobalBlock) raiseError(ERR_OUT_OF_SPACE);
  bool read = readAndClose(file, globalLock(handle), size);
  globalUnlock(handle);
  if (!read) {
    globalFree(handle);
    raiseError(ERR_DOES_NOT_LIKE_RESULT);
  }
  hostFiles.globalBlock = handle;
  outputNumber(handle);
}

// "memorytofile" path address count
void primMemorytofile() {
  int32_t count = popByteCount();
  void* address = addressOf(popMachineWord());
  OpenFile file(createNamedFile(popText()));
  writeAndClose(file, address, static_cast<size_t>(count));
  outputNothing();
}

// "savestring" name text: the characters alone, no terminating zero.
void primSavestring() {
  HeldValue text;
  popWordText(&text.v);
  OpenFile file(createNamedFile(sourceFolderPath(popText()).c_str()));
  const char* characters = valueText(&text.v);
  writeAndClose(file, characters, std::strlen(characters));
  outputNothing();
}

// "fload" name
void primFload() { loadSource(sourceFolderPath(popText()), false); }

// "eload" name
void primEload() { loadSource(bootFolderPath(popText()), true); }

// Appends the source named by the list element; a source that cannot be
// read names the output file (the word in reg_result).
void appendSource(Value* element, std::vector<char>& joined) {
  pushValue(element);
  popWordText(element);
  std::vector<char> bytes;
  readNamedFile(sourceFolderPath(valueText(element)), bytes);
  joined.insert(joined.end(), bytes.begin(), bytes.end());
}

// "encodefile" sources name: the output is created first, before any
// source is read, and the phrase runs on across the joins.
void primEncodefile() {
  std::string output = sourceFolderPath(popText());
  HeldValue sources;
  popList(&sources.v);
  OpenFile file(createNamedFile(output.c_str()));
  std::vector<char> joined;
  HeldValue element;
  while (sources.v.type == T_LIST && remainingCount(&sources.v) > 0) {
    nextElement(&sources.v, &element.v);
    appendSource(&element.v, joined);
  }
  scrambleBuffer(joined.data(), joined.size());
  writeAndClose(file, joined.data(), joined.size());
  outputNothing();
}

const PrimitiveRow kRows[] = {
    {"filesize", 1, PK_ORDINARY, primFilesize, nullptr, 0},
    {"filetostring", 1, PK_ORDINARY, primFiletostring, nullptr, 0},
    {"filetomemory", 1, PK_ORDINARY, primFiletomemory, nullptr, 0},
    {"filetoglobal", 1, PK_ORDINARY, primFiletoglobal, nullptr, 0},
    {"memorytofile", 3, PK_ORDINARY, primMemorytofile, nullptr, 0},
    {"savestring", 2, PK_ORDINARY, primSavestring, nullptr, 0},
    {"fload", 1, PK_ORDINARY, primFload, nullptr, 0},
    {"eload", 1, PK_ORDINARY, primEload, nullptr, 0},
    {"encodefile", 2, PK_ORDINARY, primEncodefile, nullptr, 0},
    {"file?", 1, PK_ORDINARY, primFileP, nullptr, 0},
};

}  // namespace

const PrimitiveTable filePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void scrambleBuffer(char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                 static_cast<unsigned char>(kScramblePhrase[i % 91]) ^ kScrambleMask);
}

std::string bootFolderPath(const char* name) {
  std::string path = bootPrefix + name;
  // The system would refuse it too, but with a text that names no input.
  if (path.size() >= pathLimit()) raiseError(ERR_DOES_NOT_LIKE_RESULT);
  return path;
}

std::string sourceFolderPath(const char* name) {
  return bootFolderPath((std::string(kSourceFolder) + kFolderSeparator + name).c_str());
}

int openNamedFile(const char* path) {
  int fd = openForReading(path);
  if (fd == kNoFile) raiseError(ERR_DOES_NOT_LIKE_RESULT);
  return fd;
}

void closeSharedFile(FileView& view) {
  unmapView(view);
  stopFileWriter();
  if (hostFiles.currentFile != kNoFile) closeFile(hostFiles.currentFile);
  hostFiles.currentFile = kNoFile;
  hostFiles.recordMode = 0;
}

void resetHostFiles() {
  unmapView(hostFiles.streamView);
  unmapView(hostFiles.recordView);
  if (hostFiles.currentFile != kNoFile) closeFile(hostFiles.currentFile);
  globalFreeAll();
  hostFiles = kNoHostFiles;
  resetRecordWriter();
  resetStreamReader();
}
