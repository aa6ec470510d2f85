// The system's text for the latest failure: the C library's message for
// errno, cut to the 255 bytes an error message may carry.
#include "host/platform/system_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kMaxSystemText = 255;

// strerror_r comes in two shapes: the one that returns the text, and the
// one that fills the buffer and returns a status.
[[maybe_unused]] const char* chosenText(const char* returned, const char*) { return returned; }
[[maybe_unused]] const char* chosenText(int status, const char* buffer) {
  return status == 0 ? buffer : "Unknown error";
}

}  // namespace

void lastSystemErrorText(char* buf, size_t size) {
  if (buf == nullptr || size == 0) return;
  int code = errno;
  char scratch[kMaxSystemText + 1] = {};
  const char* text = chosenText(strerror_r(code, scratch, sizeof scratch), scratch);
  size_t n = strnlen(text, std::min(size - 1, kMaxSystemText));
  std::memcpy(buf, text, n);
  buf[n] = '\0';
  errno = code;
}
