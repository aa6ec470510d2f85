// Start-up and shut-down of the host side: the start arguments, the boot
// folder in front of the search path, the host primitives in their fixed
// order, and the release of host resources in reverse.
#include "host/startup.h"

#include <cstring>
#include <iterator>

#include "host/callbacks.h"
#include "host/channel.h"
#include "host/clock.h"
#include "host/files.h"
#include "host/kernel_init.h"
#include "host/midi.h"
#include "host/mouse.h"
#include "host/native.h"
#include "host/platform/com.h"
#include "host/platform/system.h"
#include "host/serial.h"
#include "host/timer.h"
#include "kernel/eval/evaluator.h"
#include "kernel/hooks.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/words.h"
#include "kernel/raise.h"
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

// The host's order, names only: each is bound from its row (a host
// family's, else the pending one). A null name marks where the
// window-procedure template is read.
const char* const kHostOrder[] = {
    "mousetrap", "mousetrappos", "mousetrappos?", "speakDBCS", "timer", "resett", "filesize",
    "filetostring", "filetomemory", "filetoglobal", "memorytofile", "savestring", ".quit", "fload",
    "eload", "encodefile", "file?", "setmainargs", "getmainargs", "getmaininstance",
    "setmessagewindow", "geturl", "dllprim", nullptr, "wndproc1addr", "openfiler", "openmemoryr",
    "fileread", "closefile", "bootprefix", "setprefix", "chdir", "wait", "sleep", "midiopen",
    "midiclose", "setmidievent", "midievent", "midibuffer", "mididev", "setcallback",
    "openwritehandle", "openwritefile", "openfilew", "openrecord", "writeitem", "writeitemstring",
    "writeitemkey", "appenditemdata", "closeRecord", "closewrite", "openreadhandle", "openreadfile",
    "openfilemap", "closeread", "keystring", "keydata", "&key", "recordkey", "recorddata",
    "recordlength", "&recorddata", "copyrecorddata", "charsize", "chartype",
};

const char* const kOleOrder[] = {
    "oleprim", "unicode", "esw", "euid", "duid", "getobjectcall", "oletrace",
};

void registerInOrder(const char* const* order, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (order[i] == nullptr) {
      wndproc1Template = Value{0, 0, 0};  // its arena was rebuilt: forgotten
      readText("wndproc1 0 0 0 0");
      moveValue(&reg_result, &wndproc1Template);
      continue;
    }
    registerNamedPrimitive(order[i]);
  }
}

std::string withTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != kFolderSeparator) folder += kFolderSeparator;
  return folder;
}

// The executable's folder: the path cut just after its last separator.
std::string executableFolder() {
  std::string path = executablePath();
  size_t slash = path.rfind(kFolderSeparator);
  if (slash == std::string::npos || slash == 0)
    return path.empty() ? std::string{'.', kFolderSeparator} : std::string{kFolderSeparator};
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
  if (pathWasSet && !savedPath.empty()) path += kSearchPathSeparator + savedPath;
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
  commandLine = commandLineAfterProgram(argc, argv);
  mainArgs[0] = reinterpret_cast<intptr_t>(mainInstance);
  mainArgs[1] = 0;
  mainArgs[2] = reinterpret_cast<intptr_t>(commandLine.c_str());
  mainArgs[3] = startShowState();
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
  resetHostFiles();
  resetNativeBindings();
  resetCallbacks();
  bootPrefix = bootFolderOverride.empty() ? executableFolder() : bootFolderOverride;
  prefixPath();
  closeSerial();
  startClock();
  resetTimerBase();
  resetMidi();
  startMouseTrap();
  registerInOrder(kHostOrder, std::size(kHostOrder));
}

void registerOlePrimitives() {
  startComRuntime();
  registerInOrder(kOleOrder, std::size(kOleOrder));
}

void kernelShutdown() {
  flushChannel();
  restorePath();
  for (void*& library : nativeLibraries) {
    if (library == nullptr) break;
    closeNativeLibrary(library);
    library = nullptr;
  }
  stopMouseTrap();
  stopComRuntime();
  stopClock();
  closeChannel();
}
