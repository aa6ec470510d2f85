// Files as descriptors on POSIX: open, read, write, pread, pwrite, mmap.
#include "host/platform/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

// Wraps the POSIX descriptor calls so that a caller sees one plain result: calls interrupted by a
// signal are repeated, and short transfers are continued until the length is met. readFully and
// writeFully move the file position, while readAt and writeAt carry their own offset and leave it
// alone. A view from mapWholeFile is given back through unmapView.
int openForReading(const char* path) {
  int fd;
  do {
    fd = open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kNoFile;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    errno = EISDIR;
    return kNoFile;
  }
  return fd;
}

int createForWriting(const char* path) {
  int fd;
  do {
    fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? kNoFile : fd;
}

// An interrupted close counts as done and is not repeated, since the descriptor may already be
// released and its number reused by another open.
bool closeFile(int fd) { return close(fd) == 0 || errno == EINTR; }

bool fileLength(int fd, uint64_t& length) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  length = static_cast<uint64_t>(info.st_size);
  return true;
}

bool isRegularFile(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool readFully(int fd, void* buffer, size_t length, size_t& got) {
  got = 0;
  auto* at = static_cast<char*>(buffer);
  while (got < length) {
    ssize_t n = read(fd, at + got, length - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // End of file is a success here; the caller learns of it from got being less than length.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

bool writeFully(int fd, const void* data, size_t length) {
  const auto* at = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = write(fd, at, length);
    if (n < 0 && errno == EINTR) continue;
    // A write that moves nothing counts as failure, otherwise the loop could run forever.
    if (n <= 0) return false;
    at += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool readAt(int fd, uint64_t offset, void* buffer, size_t length) {
  auto* at = static_cast<char*>(buffer);
  while (length > 0) {
    ssize_t n = pread(fd, at, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Unlike readFully, a short read is an error; read sets no errno at end of file, so one is
    // supplied.
    if (n == 0) {
      errno = EIO;  // the bytes asked for lie past the end
      return false;
    }
    at += n;
    offset += static_cast<uint64_t>(n);
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool writeAt(int fd, uint64_t offset, const void* data, size_t length) {
  const auto* at = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = pwrite(fd, at, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    offset += static_cast<uint64_t>(n);
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool mapWholeFile(int fd, FileView& view) {
  view = FileView{nullptr, 0};
  uint64_t length = 0;
  if (!fileLength(fd, length)) return false;
  // mmap refuses a length of 0, so an empty file succeeds with the null view set above.
  if (length == 0) return true;
  void* address = mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, fd, 0);
  if (address == MAP_FAILED) return false;
  view = FileView{static_cast<const uint8_t*>(address), static_cast<size_t>(length)};
  return true;
}

void unmapView(FileView& view) {
  if (view.address != nullptr) munmap(const_cast<uint8_t*>(view.address), view.length);
  // Clearing the view makes a second call harmless.
  view = FileView{nullptr, 0};
}

size_t pathLimit() { return PATH_MAX; }

void setNoFileError() { errno = EBADF; }
