// Files as descriptors: opening for reading and for writing, sizes,
// whole reads and writes, positioned reads and writes, and read-only
// views of whole files. Failures leave errno set for the system's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kNoFile = -1;

// An existing file (not a folder), shared for reading; kNoFile when it
// cannot be opened.
int openForReading(const char* path);
// Creates the file or empties it, for reading and writing, mode 0666
// less the umask; kNoFile when it cannot be created.
int createForWriting(const char* path);
// false when the descriptor cannot be closed (a delayed write failed).
bool closeFile(int fd);

// The file's size in bytes; false when it cannot be had.
bool fileLength(int fd, uint64_t& length);
// Whether the file is a plain file on a disk, which has a size to read up
// to (not a device, a pipe or a folder).
bool isRegularFile(int fd);
// Reads up to length bytes from the file position until the end of the
// file; `got` is how many arrived. false on a failed read.
bool readFully(int fd, void* buffer, size_t length, size_t& got);
// Writes all bytes at the file position; false on a failed write.
bool writeFully(int fd, const void* data, size_t length);
// Reads or writes exactly length bytes at the offset from the start.
bool readAt(int fd, uint64_t offset, void* buffer, size_t length);
bool writeAt(int fd, uint64_t offset, const void* data, size_t length);

enum class ReadResult { ok, cannotOpen, failed, tooLarge };
// Reads the file of the path whole (replacing what bytes held): a regular
// file as many bytes as its size gives, a device or pipe to its end. More
// than `limit` bytes are not read: tooLarge, with bytes left empty.
ReadResult readWholeFile(const char* path, std::vector<char>& bytes, size_t limit);

// A read-only view of a whole file. An empty file has no view: its
// address is null and its length 0.
struct FileView {
  const uint8_t* address;
  size_t length;
};
// Maps the whole file read-only; false (errno set) when it cannot.
bool mapWholeFile(int fd, FileView& view);
void unmapView(FileView& view);

// The longest path the system takes, in bytes, its terminating zero
// included.
size_t pathLimit();

// Sets the system's last error to "bad file descriptor": what an
// operation on no open file reports.
void setNoFileError();
