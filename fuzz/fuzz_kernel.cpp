// The fuzz targets' kernel: see fuzz_kernel.h.
#include "fuzz/fuzz_kernel.h"

#include <cstdio>
#include <cstdlib>

#include "host/callbacks.h"
#include "host/clock.h"
#include "host/kernel_init.h"
#include "host/native.h"
#include "host/native_memory.h"
#include "host/ole_calls.h"
#include "host/platform/codepage.h"
#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/reader.h"
#include "kernel/values/chars.h"
#include "kernel/values/kernel_params.h"

const char* const kUnboundPrimitives[] = {
    // native addresses outside the native families
    "readmemory", "esw", "filetomemory", "memorytofile", "writeitem", "appenditemdata",
    "copyrecorddata", "openfilemap", "openmemoryr",
    // files written, folders changed
    "savestring", "encodefile", "openwritefile", "openfilew", "chdir", "setprefix",
    // real sleeps ("wait" of the first Process sleeps)
    "wait", "sleep",
    // devices, the network, the display
    ".serialinit", ".setbaud", ".rtsenable", ".recc", ".send", ".clearcom", ".tcpinit", ".debug",
    "midiopen", "midiclose", "setmidievent", "midievent", "midibuffer", "mididev",
    "mousetrap", "mousetrappos", "mousetrappos?",
    nullptr,
};

namespace {

// Every row of these families takes native addresses or calls native code.
const PrimitiveTable* const kNativeFamilies[] = {
    &nativeMemoryPrimitives, &nativePrimitives, &callbackPrimitives, &oleCallPrimitives};

// What ends a run from inside the kernel: ".quit", or the console gone.
struct KernelEnded {};

[[noreturn]] void endRun(int) { throw KernelEnded{}; }

void dropOutput(const char*, size_t) {}
const char* noLine() { return nullptr; }

// The kernel would sleep here: the clock jumps instead, so waiting
// Processes wake at once, and the jump spends the budget too (a ring of
// Processes that never becomes ready waits here without a state).
void jumpClock(int32_t ms) {
  kernelParams.currentTick.fetch_add(ms > 0 ? ms : 1, std::memory_order_relaxed);
  spendFuzzStep();
}

void unbind(const char* name) {
  Value word{0, 0, 0};
  makeWordValue(T_WORD, name, &word);
  if (findEntry(&word, PROP_PRIMITIVE) == 0) {
    // The list must follow the kernel's names: a stale one would leave a
    // renamed primitive bound.
    std::fprintf(stderr, "fuzz: no primitive %s to unbind\n", name);
    std::abort();
  }
  removeProperty(&word, PROP_PRIMITIVE);
}

}  // namespace

void freshKernel() {
  static bool hooksInstalled = false;
  if (!hooksInstalled) {
    holdClock(true);  // the tick moves only in jumpClock
    installHostHooks();
    setCodePage(CodePage::Windows1252);  // the same tables in any locale
    hooksInstalled = true;
  }
  fuzzStepsLeft = -1;
  kernelInit();
  kernelHooks.shutdown = endRun;
  kernelHooks.channelSend = dropOutput;
  kernelHooks.channelReadLine = noLine;
  kernelHooks.channelReceive = nullptr;
  kernelHooks.callNative = nullptr;
  kernelHooks.idle = jumpClock;
  kernelHooks.bootText = "";
  for (const PrimitiveTable* family : kNativeFamilies)
    for (int32_t i = 0; i < family->count; ++i) unbind(family->rows[i].name);
  for (const char* const* name = kUnboundPrimitives; *name != nullptr; ++name) unbind(*name);
}

void kernelForInput(uint32_t period) {
  static uint32_t sinceRebuild = 0;
  if (sinceRebuild++ % period == 0) {
    freshKernel();
    return;
  }
  while (stackTop() > 0) dropTop();
  clearValue(&reg_result);
  clearValue(&reg_second);
  clearValue(&reg_cond);
  clearValue(&reg_scratch);
  currentProcess->signal = 0;
  dbcsMode = 0;
  initReader();
}

std::string inputText(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
  return text;
}

void runInstructions(const char* text) {
  kernelHooks.bootText = text;
  fuzzStepsLeft = kFuzzStepBudget;
  try {
    evaluate(EVAL_BOOT);
  } catch (const StepBudgetSpent&) {
  } catch (const KernelEnded&) {
  }
  fuzzStepsLeft = -1;
  kernelHooks.bootText = "";
}

bool callBoundPrimitive(const char* name) {
  Value word{0, 0, 0};
  makeWordValue(T_WORD, name, &word);
  Value binding{0, 0, 0};
  getProperty(&word, &binding, PROP_PRIMITIVE);
  if (binding.type != T_PRIMITIVE) std::abort();  // a target names its primitives
  moveValue(&word, &currentProcess->callWord);
  setValue(T_NOTHING, 0, 0, &reg_result);
  bool finished = true;
  try {
    primitiveHandlerAt(binding.data)();
  } catch (const LogoError&) {
    finished = false;
  }
  while (stackTop() > 0) dropTop();  // inputs a failed call left
  return finished;
}
