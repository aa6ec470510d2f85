// The system's text for the latest failure on Windows: FormatMessageA of
// the thread's last error, without the line end the system puts after it,
// cut to the 255 bytes an error message may carry.
#include "host/platform/system_error.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMaxSystemText = 255;

}  // namespace

void lastSystemErrorText(char* buf, size_t size) {
  if (buf == nullptr || size == 0) return;
  DWORD code = GetLastError();
  char scratch[kMaxSystemText + 1] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                           MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), scratch, sizeof scratch, nullptr);
  if (n == 0) n = static_cast<DWORD>(std::snprintf(scratch, sizeof scratch, "Error %lu", code));
  size_t length = std::min<size_t>(n, sizeof scratch - 1);
  while (length > 0 && (scratch[length - 1] == '\n' || scratch[length - 1] == '\r' || scratch[length - 1] == ' '))
    --length;
  length = std::min(length, std::min(size - 1, kMaxSystemText));
  std::memcpy(buf, scratch, length);
  buf[length] = '\0';
  SetLastError(code);
}
