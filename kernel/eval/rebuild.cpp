// Rebuilding the language core: see rebuild.h.
#include "kernel/eval/rebuild.h"

#include <cstring>

#include "kernel/eval/process.h"
#include "kernel/prims/registry.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/loader.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

void rebuildKernel() {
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
  initReader();
  createFirstProcess();
  registerKernelPrimitives();
}
