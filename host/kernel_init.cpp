// Start-up: the stores are rebuilt in a fixed order, each step relying on
// the ones before it.
#include "host/kernel_init.h"

#include <cstring>

#include "host/platform/codepage.h"
#include "host/platform/system_error.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/symbols/properties.h"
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

// "sys" holds the primitives and global procedures, "prim" the infix
// operators; each is its own procedure key and object id.
void bindBuiltInObjects() {
  Value word{0, 0, 0};
  setValue(T_WORD, 0, internSymbol("sys"), &word);
  bindObject(&word, PROP_PRIMITIVE, PROP_PRIMITIVE);
  setValue(T_WORD, 0, internSymbol("prim"), &word);
  bindObject(&word, PROP_INFIX, PROP_INFIX);
}

}  // namespace

void kernelInit() {
  destroyAllProcesses();
  std::memset(static_cast<void*>(&kernelParams), 0, sizeof kernelParams);
  kernelParams.definitionKey = PROP_PRIMITIVE;
  kernelParams.turnDelay = -1;
  dbcsMode = 0;
  // The registers name Nodes of the arena about to be cleared: forgotten,
  // not released.
  reg_result = reg_second = reg_cond = reg_scratch = Value{0, 0, 0};
  initValueStore();
  resetMessageTable();
  resetDefinedNames();
  initPropertyStore();
  initSymbolTable();
  buildLowerTable();
  initPrinter();
  createFirstProcess();
  registerKernelPrimitives();
  bindBuiltInObjects();
}

int kernelMain(int, char**) {
  installHostHooks();
  kernelInit();
  return 0;
}
