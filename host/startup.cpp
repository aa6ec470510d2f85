// Start-up and shut-down of the host side: the start arguments, the boot
// folder in front of the search path, the host primitives in their fixed
// order, and the release of host resources in reverse.
#include "host/startup.h"

#include <cstring>
#include <iterator>

#include "host/channel.h"
#include "host/clock.h"
#include "host/files.h"
#include "host/kernel_init.h"
#include "host/platform/system.h"
#include "kernel/hooks.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/words.h"
#include "kernel/text/errors.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

void* mainInstance = nullptr;
intptr_t mainArgs[4];
std::string bootPrefix;
void* nativeLibraries[kNativeLibrarySlots];
Value wndproc1Template{0, 0, 0};
const char* bootText =
    "ifelse file? word bootprefix \"app.dll [eload \"app.dll startup][run filetostring word "
    "bootprefix \"kx.ini]";

namespace {

std::string commandLine;
std::string bootFolderOverride;

// PATH as it was at start; restored at shut-down.
bool pathSaved = false;
bool pathWasSet = false;
std::string savedPath;

// The host's order. A null name marks where the window-procedure template
// is read.
struct HostPrimitive {
  const char* name;
  int16_t inputs;
};

const HostPrimitive kHostOrder[] = {
    {"mousetrap", 1}, {"mousetrappos", 0}, {"mousetrappos?", 0}, {"speakDBCS", 1},
    {"timer", 0}, {"resett", 0}, {"filesize", 1}, {"filetostring", 1}, {"filetomemory", 1},
    {"filetoglobal", 1}, {"memorytofile", 3}, {"savestring", 2}, {".quit", 0}, {"fload", 1},
    {"eload", 1}, {"encodefile", 2}, {"file?", 1}, {"setmainargs", 2}, {"getmainargs", 1},
    {"getmaininstance", 0}, {"setmessagewindow", 1}, {"geturl", 2}, {"dllprim", 4},
    {nullptr, 0}, {"wndproc1addr", 0}, {"openfiler", 1}, {"openmemoryr", 1}, {"fileread", 0},
    {"closefile", 0}, {"bootprefix", 0}, {"setprefix", 1}, {"chdir", 1}, {"wait", 1},
    {"sleep", 1}, {"midiopen", 0}, {"midiclose", 0}, {"setmidievent", 1}, {"midievent", 0},
    {"midibuffer", 0}, {"mididev", 0}, {"setcallback", 3}, {"openwritehandle", 1},
    {"openwritefile", 2}, {"openfilew", 1}, {"openrecord", 1}, {"writeitem", 3},
    {"writeitemstring", 2}, {"writeitemkey", 1}, {"appenditemdata", 2}, {"closeRecord", 0},
    {"closewrite", 0}, {"openreadhandle", 1}, {"openreadfile", 1}, {"openfilemap", 2},
    {"closeread", 0}, {"keystring", 2}, {"keydata", 2}, {"&key", 2}, {"recordkey", 1},
    {"recorddata", 1}, {"recordlength", 1}, {"&recorddata", 1}, {"copyrecorddata", 3},
    {"charsize", 1}, {"chartype", 1},
};

const HostPrimitive kOleOrder[] = {
    {"oleprim", 3}, {"unicode", 1}, {"esw", 1}, {"euid", 1}, {"duid", 2}, {"getobjectcall", 2},
    {"oletrace", 1},
};

// The host service files, each with its table of rows.
const PrimitiveTable* const kHostFamilies[] = {&startupPrimitives, &filePrimitives, &clockPrimitives};

PrimitiveHandler hostHandler(const char* name) {
  for (const PrimitiveTable* table : kHostFamilies)
    if (const PrimitiveRow* row = findPrimitiveRow(table, name)) return row->handler;
  return primNotYet;
}

void registerInOrder(const HostPrimitive* order, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (order[i].name == nullptr) {
      wndproc1Template = Value{0, 0, 0};  // its arena was rebuilt: forgotten
      readText("wndproc1 0 0 0 0");
      moveValue(&reg_result, &wndproc1Template);
      continue;
    }
    registerPrimitive(order[i].name, order[i].inputs, hostHandler(order[i].name));
  }
}

std::string withTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The executable's folder: the path cut just after its last '/'.
std::string executableFolder() {
  std::string path = executablePath();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return path.empty() ? std::string("./") : "/";
  return path.substr(0, slash + 1);
}

void restorePath() {
  if (!pathSaved) return;
  if (pathWasSet)
    writeEnvironment("PATH", savedPath.c_str());
  else
    removeEnvironment("PATH");
  pathSaved = false;
}

// The boot folder goes in front of PATH. An unset PATH gives the folder
// alone: an empty entry would stand for the current directory.
void prefixPath() {
  restorePath();  // a rebuilt kernel prefixes the original value once
  pathWasSet = readEnvironment("PATH", savedPath);
  pathSaved = true;
  std::string path = bootPrefix;
  if (pathWasSet && !savedPath.empty()) path += ":" + savedPath;
  writeEnvironment("PATH", path.c_str());
}

// "bootprefix"
void primBootprefix() {
  Value text{0, 0, 0};
  makeTextValue(&text, static_cast<uint32_t>(bootPrefix.size()));
  std::memcpy(nodeText(text.data), bootPrefix.data(), bootPrefix.size());
  moveValue(&text, &reg_result);
}

// "setprefix" folder, "chdir" folder
void primSetprefix() {
  const char* folder = popText();
  if (!changeDirectory(folder)) raiseError(ERR_SYSTEM);
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// ".quit"
void primQuit() { kernelHooks.shutdown(0); }

const PrimitiveRow kRows[] = {
    {"speakDBCS", 1, PK_ORDINARY, primSpeakDBCS, nullptr, 0},
    {".quit", 0, PK_ORDINARY, primQuit, nullptr, 0},
    {"bootprefix", 0, PK_ORDINARY, primBootprefix, nullptr, 0},
    {"setprefix", 1, PK_ORDINARY, primSetprefix, nullptr, 0},
    {"chdir", 1, PK_ORDINARY, primSetprefix, nullptr, 0},
};

}  // namespace

const PrimitiveTable startupPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void recordStartArguments(int argc, char** argv) {
  mainInstance = ownModuleHandle();
  commandLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  mainArgs[0] = reinterpret_cast<intptr_t>(mainInstance);
  mainArgs[1] = 0;
  mainArgs[2] = reinterpret_cast<intptr_t>(commandLine.c_str());
  mainArgs[3] = 1;
}

bool setBootFolder(const char* folder) {
  if (folder == nullptr) {
    bootFolderOverride.clear();
    return true;
  }
  std::string absolute = absolutePath(folder);
  if (absolute.empty()) return false;
  bootFolderOverride = withTrailingSlash(absolute);
  return true;
}

void registerHostPrimitives() {
  std::memset(nativeLibraries, 0, sizeof nativeLibraries);
  bootPrefix = bootFolderOverride.empty() ? executableFolder() : bootFolderOverride;
  prefixPath();
  startClock();
  registerInOrder(kHostOrder, std::size(kHostOrder));
}

void registerOlePrimitives() { registerInOrder(kOleOrder, std::size(kOleOrder)); }

void kernelShutdown() {
  flushChannel();
  restorePath();
  for (void*& library : nativeLibraries) {
    if (library == nullptr) break;
    closeNativeLibrary(library);
    library = nullptr;
  }
  stopClock();
  closeChannel();
}
