#include "tests/unit/test_kernel.h"

#include <cstdio>
#include <cstdlib>

#include "host/clock.h"
#include "host/kernel_init.h"
#include "host/platform/codepage.h"
#include "kernel/eval/evaluator.h"
#include "kernel/faults.h"
#include "kernel/hooks.h"

namespace {

// A unit test that reaches the kernel's exit would end the whole suite
// with code 0 and skip the rest silently: make it a loud failure instead.
void shutdownInTest(int exitCode) {
  std::fprintf(stderr, "kernel shut down (code %d) inside a unit test\n", exitCode);
  std::abort();
}

}  // namespace

void KernelTest::SetUp() {
  // The clock thread would overwrite the ticks that tests set by hand.
  holdClock(true);
  installHostHooks();
  // The same tables whatever locale the suite runs in; tests of the UTF-8
  // page switch to it themselves.
  setCodePage(CodePage::Windows1252);
  kernelInit();
  kernelHooks.shutdown = shutdownInTest;
#ifdef LOGO_FAULT_INJECT
  failAllocationAfter(0);  // a failed test may have left one armed
#endif
}

std::vector<std::string> ConsoleTest::typed;
size_t ConsoleTest::nextTyped = 0;
std::string ConsoleTest::sent;
void (*ConsoleTest::onRead)() = nullptr;

void ConsoleTest::sendHook(const char* text, size_t length) { sent.append(text, length); }

const char* ConsoleTest::readHook() {
  if (onRead != nullptr) onRead();
  if (nextTyped >= typed.size()) return nullptr;
  return typed[nextTyped++].c_str();
}

void ConsoleTest::SetUp() {
  KernelTest::SetUp();
  typed.clear();
  nextTyped = 0;
  sent.clear();
  onRead = nullptr;
  kernelHooks.channelSend = sendHook;
  kernelHooks.channelReadLine = readHook;
  kernelHooks.shutdown = nullptr;  // evaluate(EVAL_BOOT) returns when the lines run out
  savedBoot_ = kernelHooks.bootText;
  kernelHooks.bootText = "";
}

void ConsoleTest::TearDown() {
  kernelHooks.bootText = savedBoot_;
  kernelHooks.callNative = nullptr;
  onRead = nullptr;
}

void ConsoleTest::typeLines(std::vector<std::string> lines) {
  sent.clear();
  typed = std::move(lines);
  nextTyped = 0;
  evaluate(EVAL_BOOT);
}

std::string ConsoleTest::typeWithoutPrompts(std::vector<std::string> lines) {
  typeLines(std::move(lines));
  std::string out;
  for (size_t at = 0; at < sent.size();) {
    size_t prompt = sent.find("ok\r\n", at);
    if (prompt == std::string::npos) prompt = sent.size();
    out += sent.substr(at, prompt - at);
    at = prompt + 4;
  }
  return out;
}
