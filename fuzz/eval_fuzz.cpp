// Fuzz target: arbitrary text read and run as the instruction line of a
// fresh kernel, within the step budget.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_kernel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = inputText(data, size);
  freshKernel();
  runInstructions(text.c_str());
  return 0;
}
