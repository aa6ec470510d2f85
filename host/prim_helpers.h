// What the host's primitive files share: their outputs, addresses,
// little-endian words and descriptors closed on the way out.
#pragma once

#include <cstdint>

#include "host/platform/file_io.h"
#include "kernel/prims/getters.h"
#include "kernel/values/value.h"

// Addresses are whole native addresses; they fit a double exactly.
inline void outputAddress(const void* address) {
  outputNumber(static_cast<double>(reinterpret_cast<uintptr_t>(address)));
}
inline void* addressOf(intptr_t word) { return reinterpret_cast<void*>(word); }

// A count of bytes: one below 0 is refused, "@ does not like ! as input".
inline int32_t popByteCount() {
  int32_t count = popInteger();
  if (count < 0) rejectInput(&reg_result);
  return count;
}

// The 32-bit little-endian word at the bytes, and back.
inline uint32_t loadWord32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}
inline void storeWord32(uint32_t v, uint8_t* b) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A descriptor closed when the primitive that opened it ends, by its end
// or by an error; release() hands it over instead.
struct OpenFile {
  int fd;
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  ~OpenFile() {
    if (fd != kNoFile) closeFile(fd);
  }
  int release() {
    int kept = fd;
    fd = kNoFile;
    return kept;
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
};
