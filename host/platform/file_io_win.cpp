// Files on Windows: CreateFileA, ReadFile, WriteFile, GetFileSize and
// file mappings. A descriptor is the file's handle as a number: handles
// of the kernel objects are 32-bit values in both the 32- and the 64-bit
// process, and INVALID_HANDLE_VALUE is kNoFile.
#include "host/platform/file_io.h"

#include <windows.h>

namespace {

HANDLE handleOf(int fd) { return LongToHandle(fd); }
int descriptorOf(HANDLE handle) { return HandleToLong(handle); }

// ReadFile and WriteFile move at most this much at once (a DWORD).
constexpr size_t kLargestTransfer = 0x40000000;

DWORD chunkOf(size_t length) { return static_cast<DWORD>(length < kLargestTransfer ? length : kLargestTransfer); }

// The file position, so that positioned transfers can leave it as it was.
bool filePosition(HANDLE handle, LARGE_INTEGER& at) {
  LARGE_INTEGER zero{};
  return SetFilePointerEx(handle, zero, &at, FILE_CURRENT) != 0;
}

OVERLAPPED positionAt(uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

// Reads or writes exactly length bytes at the offset; the file position
// stays where it was, as the system's positioned calls elsewhere leave it.
bool transferAt(int fd, uint64_t offset, char* at, size_t length, bool writing) {
  HANDLE handle = handleOf(fd);
  LARGE_INTEGER kept{};
  if (!filePosition(handle, kept)) return false;
  bool ok = true;
  while (ok && length > 0) {
    OVERLAPPED where = positionAt(offset);
    DWORD n = 0;
    ok = writing ? WriteFile(handle, at, chunkOf(length), &n, &where) != 0
                 : ReadFile(handle, at, chunkOf(length), &n, &where) != 0;
    if (ok && n == 0) {
      SetLastError(ERROR_HANDLE_EOF);  // the bytes asked for lie past the end
      ok = false;
    }
    at += n;
    offset += n;
    length -= n;
  }
  DWORD error = GetLastError();
  SetFilePointerEx(handle, kept, nullptr, FILE_BEGIN);
  SetLastError(error);
  return ok;
}

}  // namespace

int openForReading(const char* path) {
  HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  return descriptorOf(handle);
}

int createForWriting(const char* path) {
  HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  return descriptorOf(handle);
}

bool closeFile(int fd) { return CloseHandle(handleOf(fd)) != 0; }

bool fileLength(int fd, uint64_t& length) {
  DWORD high = 0;
  DWORD low = GetFileSize(handleOf(fd), &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
  length = static_cast<uint64_t>(high) << 32 | low;
  return true;
}

bool isRegularFile(int fd) { return GetFileType(handleOf(fd)) == FILE_TYPE_DISK; }

bool readFully(int fd, void* buffer, size_t length, size_t& got) {
  got = 0;
  auto* at = static_cast<char*>(buffer);
  while (got < length) {
    DWORD n = 0;
    if (!ReadFile(handleOf(fd), at + got, chunkOf(length - got), &n, nullptr)) {
      // A pipe whose writer has gone is at its end.
      return GetLastError() == ERROR_BROKEN_PIPE;
    }
    if (n == 0) break;
    got += n;
  }
  return true;
}

bool writeFully(int fd, const void* data, size_t length) {
  const auto* at = static_cast<const char*>(data);
  while (length > 0) {
    DWORD n = 0;
    if (!WriteFile(handleOf(fd), at, chunkOf(length), &n, nullptr) || n == 0) return false;
    at += n;
    length -= n;
  }
  return true;
}

bool readAt(int fd, uint64_t offset, void* buffer, size_t length) {
  return transferAt(fd, offset, static_cast<char*>(buffer), length, false);
}

bool writeAt(int fd, uint64_t offset, const void* data, size_t length) {
  return transferAt(fd, offset, static_cast<char*>(const_cast<void*>(data)), length, true);
}

bool mapWholeFile(int fd, FileView& view) {
  view = FileView{nullptr, 0};
  uint64_t length = 0;
  if (!fileLength(fd, length)) return false;
  if (length == 0) return true;
  if (length > SIZE_MAX) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  HANDLE mapping = CreateFileMappingA(handleOf(fd), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return false;
  void* address = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  // The view keeps the mapping alive; its handle is not needed any more.
  DWORD error = GetLastError();
  CloseHandle(mapping);
  SetLastError(error);
  if (address == nullptr) return false;
  view = FileView{static_cast<const uint8_t*>(address), static_cast<size_t>(length)};
  return true;
}

void unmapView(FileView& view) {
  if (view.address != nullptr) UnmapViewOfFile(view.address);
  view = FileView{nullptr, 0};
}

size_t pathLimit() { return MAX_PATH; }

void setNoFileError() { SetLastError(ERROR_INVALID_HANDLE); }
