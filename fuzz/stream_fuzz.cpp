// Fuzz target: the value-stream decoder of "fileread" over arbitrary bytes
// in a view whose end it knows, value after value to the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_kernel.h"
#include "host/files.h"
#include "kernel/values/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of its own size: a read past its end is a sanitizer report.
  std::vector<uint8_t> bytes(data, data + size);
  kernelForInput(64);
  hostFiles.streamSource = StreamSource::view;
  hostFiles.streamCursor = bytes.data();
  hostFiles.streamEnd = bytes.data() + bytes.size();
  // Every read takes at least its tag byte, or fails.
  while (hostFiles.streamCursor < hostFiles.streamEnd && callBoundPrimitive("fileread"))
    clearValue(&reg_result);
  clearValue(&reg_result);
  // The view is the fuzzer's, not a mapping: nothing to unmap.
  hostFiles.streamSource = StreamSource::none;
  hostFiles.streamCursor = hostFiles.streamEnd = nullptr;
  return 0;
}
