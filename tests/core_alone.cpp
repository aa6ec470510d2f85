// The language core links and runs without host/: this program is linked
// against logocore alone. It fills the hooks a console needs, hands the
// kernel stand-ins for the primitives of its order that the host provides,
// rebuilds the core (without the host's own primitives), boots, and has the prompt loop run one line.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/eval/rebuild.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

namespace {

const char* const kLine = "sendl product 6 7";
bool lineTaken = false;
std::string sent;

void send(const char* text, size_t length) { sent.append(text, length); }

// The one line, then no console: evaluate(EVAL_BOOT) returns, as no shutdown hook
// is installed.
const char* readLine() {
  if (lineTaken) return nullptr;
  lineTaken = true;
  return kLine;
}

// The names of the kernel's order that the host provides (host/channel.cpp):
// "send" and "sendl" print through the printer; the others do nothing.
void standInSend() {
  popValue(&reg_result);
  printContents(&reg_result);
  setValue(T_NOTHING, 0, 0, &reg_result);
}
void standInSendl() {
  standInSend();
  writeText("\r\n");
}
void standInTcpinit() {}
void standInDebug() {
  dropTop();
  dropTop();
}

const PrimitiveRow kConsoleRows[] = {
    {".tcpinit", 0, PK_ORDINARY, standInTcpinit, nullptr, 0},
    {".debug", 2, PK_ORDINARY, standInDebug, nullptr, 0},
    {"sendl", 1, PK_ORDINARY, standInSendl, nullptr, 0},
    {"send", 1, PK_ORDINARY, standInSend, nullptr, 0},
};
const PrimitiveTable consoleRows{kConsoleRows, static_cast<int32_t>(std::size(kConsoleRows))};

void bootKernel() {
  kernelHooks.channelSend = send;
  kernelHooks.channelReadLine = readLine;
  kernelHooks.bootText = "";
  addHostKernelFamily(&consoleRows);
  rebuildKernel();
}

}  // namespace

int main() {
  bootKernel();
  evaluate(EVAL_BOOT);
  const std::string expected = "ok\r\n42\r\nok\r\n";
  if (!lineTaken || sent != expected) {
    std::fprintf(stderr, "core_alone: after \"%s\" the console shows \"%s\", not \"%s\"\n", kLine,
                 sent.c_str(), expected.c_str());
    return 1;
  }
  std::printf("core_alone: the kernel ran \"%s\" without the host\n", kLine);
  return 0;
}
