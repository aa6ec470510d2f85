// Shared fixtures: every test starts from a freshly built kernel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/symbols/symbols.h"
#include "kernel/values/value.h"

// A word Value of the text (interned; a T_STRING beyond 64 bytes).
inline Value word(const char* text) {
  Value v{0, 0, 0};
  makeWordValue(T_WORD, text, &v);
  return v;
}

inline Value number(double d) {
  Value v{0, 0, 0};
  setNumber(d, &v);
  return v;
}

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// A kernel whose console is scripted: the lines typed at its prompts, and
// everything it sent. Booting (with an empty boot text) returns when the
// lines run out.
class ConsoleTest : public KernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Boots and types the lines; `sent` then holds this run's output, every
  // prompt included.
  void typeLines(std::vector<std::string> lines);
  // The same, with the "ok" prompts taken out.
  std::string typeWithoutPrompts(std::vector<std::string> lines);

  static std::vector<std::string> typed;
  static size_t nextTyped;
  static std::string sent;
  // Run as each line is handed to the kernel, for tests that watch state.
  static void (*onRead)();

 private:
  static void sendHook(const char* text, size_t length);
  static const char* readHook();
  const char* savedBoot_ = nullptr;
};
