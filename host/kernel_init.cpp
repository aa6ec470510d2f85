// Start-up: the stores are rebuilt in a fixed order, each step relying on
// the ones before it.
#include "host/kernel_init.h"

#include <cstring>

#include "host/platform/codepage.h"
#include "host/platform/system_error.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/special_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

void installHostHooks() {
  kernelHooks.lowerChar = codePageLower;
  kernelHooks.systemErrorText = lastSystemErrorText;
}

namespace {

void fillSpecialWords() {
  static const char* const fixed[] = {"make-object", "object", "define", "", "sys", "core", "prim",
                                      ".prim", ")", "(", "true", "false", "end"};
  for (int s = 0; s < 4; ++s) specialWords[SW_TRUE + s] = internSymbol("true");
  for (int s = 0; s < 4; ++s) specialWords[SW_FALSE + s] = internSymbol("false");
  for (int s = 0; s < 8; ++s) specialWords[SW_END + s] = internSymbol("end");
  for (int s = 0; s < 8; ++s) specialWords[SW_TO + s] = internSymbol("to");
  for (int s = 0; s < 13; ++s) specialWords[SW_MAKE_OBJECT + s] = internSymbol(fixed[s]);
}

}  // namespace

void kernelInit() {
  destroyAllProcesses();
  std::memset(static_cast<void*>(&kernelParams), 0, sizeof kernelParams);
  kernelParams.definitionKey = PROP_PRIMITIVE;
  kernelParams.turnDelay = -1;
  dbcsMode = 0;
  initValueStore();
  resetMessageTable();
  resetDefinedNames();
  initPropertyStore();
  initSymbolTable();
  buildLowerTable();
  initPrinter();
  createFirstProcess();
  fillSpecialWords();
}

int kernelMain(int, char**) {
  installHostHooks();
  kernelInit();
  return 0;
}
