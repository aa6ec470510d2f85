// Whole-file reading, the path test and the loading of scrambled sources.
// Plain paths are resolved against the current directory; scrambled
// sources are found in the boot folder.
#include "host/files.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "host/platform/system.h"
#include "host/startup.h"
#include "kernel/prims/getters.h"
#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"

namespace {

// A scrambled source carries no header: every byte is combined with the
// byte of this phrase at its position modulo 91, and with the mask.
constexpr char kScramblePhrase[] =
    "Quill lanterns drift past amber harbors; nobody counts the gulls, though Mira keeps ledgers";
static_assert(sizeof kScramblePhrase - 1 == 91, "the phrase is 91 characters");
constexpr unsigned char kScrambleMask = 0xA7;

// Reads the file named by the word in reg_result (which stays there to
// name the input in the error) into bytes.
void readNamedFile(const std::string& path, std::vector<char>& bytes) {
  if (readWholeFile(path.c_str(), bytes) != ReadResult::ok) raiseError(ERR_DOES_NOT_LIKE_RESULT);
}

// "file?" path
void primFileP() {
  const char* path = popText();
  setValue(T_BOOLEAN, 0, pathExists(path) ? 1 : 0, &reg_result);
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

// "eload" name
void primEload() {
  std::string path = bootPrefix + popText();
  std::vector<char> bytes;
  readNamedFile(path, bytes);
  scrambleBuffer(bytes.data(), bytes.size());
  bytes.push_back('\0');
  loadDefinitions(bytes.data());
  setValue(T_NOTHING, 0, 0, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"filetostring", 1, PK_ORDINARY, primFiletostring, nullptr, 0},
    {"eload", 1, PK_ORDINARY, primEload, nullptr, 0},
    {"file?", 1, PK_ORDINARY, primFileP, nullptr, 0},
};

}  // namespace

const PrimitiveTable filePrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void scrambleBuffer(char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                 static_cast<unsigned char>(kScramblePhrase[i % 91]) ^ kScrambleMask);
}
