// Start-up: the stores are rebuilt in a fixed order, each step relying on
// the ones before it.
#include "host/kernel_init.h"

#include <cstdio>
#include <cstring>

#include "host/callbacks.h"
#include "host/channel.h"
#include "host/ole.h"
#include "host/clock.h"
#include "host/files.h"
#include "host/midi.h"
#include "host/mouse.h"
#include "host/native_memory.h"
#include "host/native.h"
#include "host/ole_calls.h"
#include "host/platform/codepage.h"
#include "host/platform/interrupt.h"
#include "host/platform/system.h"
#include "host/platform/system_error.h"
#include "host/serial.h"
#include "host/startup.h"
#include "host/timer.h"
#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/eval/rebuild.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/chars.h"

namespace {

// The end of the kernel: a failed boot that had no console to show its
// message on leaves it on standard error.
[[noreturn]] void hostShutdown(int exitCode) {
  // Decided before kernelShutdown runs, while the current Process and its errorText can still be
  // read. The null test has to precede the errorText test, since an exit may come when there is no
  // current Process. An exit code of 0 or an empty text prints nothing.
  if (exitCode != 0 && !consoleEverOpened() && currentProcess != nullptr &&
      currentProcess->errorText[0] != '\0') {
    writeStandardError(currentProcess->errorText, std::strlen(currentProcess->errorText));
    writeStandardError("\n", 1);
  }
  kernelShutdown();
  exitProcess(exitCode);
}

// "sys" holds the primitives and global procedures, "prim" the infix
// operators; each is its own procedure key and object id.
void bindBuiltInObjects() {
  // One Value serves both bindings: setValue fills it again with the second symbol before the
  // second bindObject.
  Value word{0, 0, 0};
  setValue(T_WORD, 0, internSymbol("sys"), &word);
  bindObject(&word, PROP_PRIMITIVE, PROP_PRIMITIVE);
  setValue(T_WORD, 0, internSymbol("prim"), &word);
  bindObject(&word, PROP_INFIX, PROP_INFIX);
}

// The pointers refer to the strings of argv, not to copies; nullptr means that the option was not
// given.
struct StartOptions {
  const char* bootFolder = nullptr;
  const char* console = nullptr;
  bool stdio = false;
};

void usage() {
  std::fprintf(stderr,
               "usage: logokernel [--boot DIR] [--console HOST:PORT | --stdio]\n"
               "  --boot DIR           boot folder (default: the executable's folder)\n"
               "  --console HOST:PORT  console on a TCP connection to a dotted IPv4 address\n"
               "  --stdio              console on standard input and output\n");
}

// Takes the arguments from left to right; false sends kernelMain to the usage text. An option that
// needs a value matches only when another argument follows, so a trailing "--boot" falls through
// to the last branch and is refused. The value is taken unexamined: "--boot --stdio" names a
// folder "--stdio" and leaves stdio false. A repeated option keeps its last value.
bool parseOptions(int argc, char** argv, StartOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--boot") == 0 && i + 1 < argc) {
      options.bootFolder = argv[++i];
    } else if (std::strcmp(arg, "--console") == 0 && i + 1 < argc) {
      options.console = argv[++i];
    } else if (std::strcmp(arg, "--stdio") == 0) {
      options.stdio = true;
    } else {
      return false;
    }
  }
  return options.console == nullptr || !options.stdio;
}

}  // namespace

// Must run before kernelInit, which registers the families added here.
void installHostHooks() {
  setCodePage(localeCodePage());
  kernelHooks.lowerChar = codePageLower;
  kernelHooks.systemErrorText = lastSystemErrorText;
  kernelHooks.channelSend = channelSend;
  kernelHooks.channelReadLine = channelReadLine;
  kernelHooks.channelReceive = channelReceive;
  kernelHooks.shutdown = hostShutdown;
  kernelHooks.calendarSeconds = calendarSeconds;
  kernelHooks.bootText = bootText;
  kernelHooks.callNative = callNativeBinding;
  kernelHooks.idle = idleFor;
  // Every host service file's family, before the kernel gathers the rows.
  addHostKernelFamily(&channelPrimitives);
  addHostKernelFamily(&startupPrimitives);
  addHostKernelFamily(&filePrimitives);
  addHostKernelFamily(&streamPrimitives);
  addHostKernelFamily(&recordWriterPrimitives);
  addHostKernelFamily(&recordReaderPrimitives);
  addHostKernelFamily(&nativeMemoryPrimitives);
  addHostKernelFamily(&clockPrimitives);
  addHostKernelFamily(&olePrimitives);
  addHostKernelFamily(&serialPrimitives);
  addHostKernelFamily(&timerPrimitives);
  addHostKernelFamily(&midiPrimitives);
  addHostKernelFamily(&mousePrimitives);
  addHostKernelFamily(&nativePrimitives);
  addHostKernelFamily(&callbackPrimitives);
  addHostKernelFamily(&oleCallPrimitives);
}

// Primitives are registered on the freshly rebuilt stores, and finishPrimitiveRegistration comes
// after both register calls. The objects "sys" and "prim" are bound last.
void kernelInit() {
  rebuildKernel();
  registerHostPrimitives();
  registerOlePrimitives();
  finishPrimitiveRegistration();
  bindBuiltInObjects();
}

// Returns 2 for a refused command line, boot folder or console address, and 0 once the evaluator
// returns and the host's resources are released. An end through the shutdown hook does not come
// back here: hostShutdown ends the process with its own code.
int kernelMain(int argc, char** argv) {
  recordStartArguments(argc, argv);
  decimalChar = localeDecimalSeparator();
  StartOptions options;
  if (!parseOptions(argc, argv, options)) {
    usage();
    return 2;
  }
  if (options.bootFolder != nullptr && !setBootFolder(options.bootFolder)) {
    std::fprintf(stderr, "logokernel: no boot folder %s\n", options.bootFolder);
    return 2;
  }
  installHostHooks();
  installInterruptHandler(&interruptRequest);
  kernelInit();
  if (options.stdio) openStdioConsole();
  // At most one console is opened, as parseOptions refused the pair. It is open before evaluate
  // starts the boot, so output of the boot text has somewhere to go.
  if (options.console != nullptr && !openConsoleConnection(options.console)) {
    std::fprintf(stderr, "logokernel: the console must be a dotted IPv4 HOST:PORT, not %s\n",
                 options.console);
    return 2;
  }
  evaluate(EVAL_BOOT);
  kernelShutdown();
  return 0;
}
