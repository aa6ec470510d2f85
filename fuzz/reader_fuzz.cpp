// Fuzz target: the reader over arbitrary text, with double-byte text off
// and on, and the printer over what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_kernel.h"
#include "kernel/raise.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/chars.h"
#include "kernel/values/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = inputText(data, size);
  kernelForInput(64);
  for (int32_t mode : {0, 1}) {
    dbcsMode = mode;
    try {
      readText(text.c_str());
      printToWord(&reg_result);
    } catch (const LogoError&) {
    }
    clearValue(&reg_result);
  }
  return 0;
}
