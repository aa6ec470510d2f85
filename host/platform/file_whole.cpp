// Whole-file reads on the file services of either system.
#include "host/platform/file_io.h"

ReadResult readWholeFile(const char* path, std::vector<char>& bytes, size_t limit) {
  bytes.clear();
  int fd = openForReading(path);
  if (fd == kNoFile) return ReadResult::cannotOpen;
  // A regular file gives its size before anything is read; a device or a
  // pipe is read up to one byte past the limit, which tells it is too long.
  uint64_t size = 0;
  bool regular = isRegularFile(fd);
  bool ok = !regular || fileLength(fd, size);
  bool tooLarge = regular && size > limit;
  if (ok && !tooLarge) {
    size_t got = 0;
    bytes.resize(regular ? static_cast<size_t>(size) : limit + 1);
    ok = readFully(fd, bytes.data(), bytes.size(), got);
    bytes.resize(got);
    tooLarge = got > limit;
  }
  bool closed = closeFile(fd);
  if (tooLarge) {
    bytes.clear();
    return ReadResult::tooLarge;
  }
  return ok && closed ? ReadResult::ok : ReadResult::failed;
}
