// Console channel streams on Windows: Winsock 1.1 sockets, or the
// process's standard handles for descriptors 0 and 1 (no socket is ever
// 0 or 1). Waits on a socket are a select or a blocking send, never a
// spin; standard input is read ahead by a thread.
#include "host/platform/socket.h"

#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace {

bool socketsStarted = false;

bool isStandard(int fd) { return fd == kStandardInput || fd == kStandardOutput; }

HANDLE standardHandle(int fd) { return GetStdHandle(fd == kStandardInput ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE); }

SOCKET socketOf(int fd) { return static_cast<SOCKET>(static_cast<unsigned>(fd)); }

// Waits until the socket can be read (or has failed or closed); false
// when the wait itself fails.
bool waitForBytes(int fd) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socketOf(fd), &readable);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(socketOf(fd), &failed);
  int n = select(0, &readable, nullptr, &failed, nullptr);
  return n > 0 && !FD_ISSET(socketOf(fd), &failed);
}

// What does not fit the send buffer goes out with the socket switched to
// blocking for a while: a writability wait may report room that the next
// send does not find, and would then spin while the peer reads slowly.
bool sendWaiting(int fd, const char* data, size_t length) {
  u_long nonBlocking = 0;
  if (ioctlsocket(socketOf(fd), FIONBIO, &nonBlocking) != 0) return false;
  bool sent = true;
  while (sent && length > 0) {
    int chunk = length > 0x10000 ? 0x10000 : static_cast<int>(length);
    int n = send(socketOf(fd), data, chunk, 0);
    sent = n > 0;
    if (sent) {
      data += n;
      length -= static_cast<size_t>(n);
    }
  }
  int error = WSAGetLastError();
  nonBlocking = 1;
  ioctlsocket(socketOf(fd), FIONBIO, &nonBlocking);
  WSASetLastError(error);
  return sent;
}

bool writeStandard(int fd, const char* data, size_t length) {
  HANDLE out = standardHandle(fd);
  while (length > 0) {
    DWORD n = 0;
    DWORD chunk = length > 0x10000 ? 0x10000 : static_cast<DWORD>(length);
    if (!WriteFile(out, data, chunk, &n, nullptr) || n == 0) return false;
    data += n;
    length -= n;
  }
  return true;
}

// Standard input is read ahead by a thread of its own: a pipe tells that
// its writer has gone only to a read, and the kernel must learn it while
// Logo code runs and bytes it has not taken yet are still waiting (as a
// console that closed with a line unread). The thread starts at the first
// use and ends at the end of the input.
struct StandardInput {
  std::mutex mutex;
  std::condition_variable changed;
  std::string waiting;    // read ahead, not yet taken
  bool ended = false;     // the reader met the end of the input (or a failure)
  bool readerStarted = false;
  DWORD error = 0;        // the failure that ended it, 0 at a plain end
};
StandardInput& standardInput = *new StandardInput;  // the reader may outlive static destruction

void readStandardInput(HANDLE in) {
  char chunk[4096];
  for (;;) {
    DWORD n = 0;
    bool got = ReadFile(in, chunk, sizeof chunk, &n, nullptr) && n > 0;
    DWORD error = got || GetLastError() == ERROR_BROKEN_PIPE ? 0 : GetLastError();
    std::lock_guard<std::mutex> lock(standardInput.mutex);
    if (got) {
      standardInput.waiting.append(chunk, n);
    } else {
      standardInput.ended = true;
      standardInput.error = error;
    }
    standardInput.changed.notify_all();
    if (!got) return;
  }
}

void startStandardInputReader(std::unique_lock<std::mutex>&) {
  if (standardInput.readerStarted) return;
  standardInput.readerStarted = true;
  std::thread(readStandardInput, GetStdHandle(STD_INPUT_HANDLE)).detach();
}

long readStandard(char* buffer, size_t size) {
  std::unique_lock<std::mutex> lock(standardInput.mutex);
  startStandardInputReader(lock);
  standardInput.changed.wait(lock, [] { return !standardInput.waiting.empty() || standardInput.ended; });
  size_t n = std::min(size, standardInput.waiting.size());
  if (n == 0) {
    SetLastError(standardInput.error != 0 ? standardInput.error : WSAENOTCONN);
    return standardInput.error != 0 ? -1 : 0;
  }
  std::memcpy(buffer, standardInput.waiting.data(), n);
  standardInput.waiting.erase(0, n);
  return static_cast<long>(n);
}

// The end of standard input, without waiting: a pipe or a console whose
// input has ended, even with bytes still waiting; a file once the kernel
// has taken all of it.
bool standardInputEnded() {
  std::unique_lock<std::mutex> lock(standardInput.mutex);
  startStandardInputReader(lock);
  if (!standardInput.ended) return false;
  return standardInput.waiting.empty() || GetFileType(GetStdHandle(STD_INPUT_HANDLE)) != FILE_TYPE_DISK;
}

}  // namespace

bool startSockets() {
  if (socketsStarted) return true;
  WSADATA data;
  socketsStarted = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  return socketsStarted;
}

void stopSockets() {
  if (socketsStarted) WSACleanup();
  socketsStarted = false;
}

void ignoreBrokenPipe() {}

int connectStream(const char* dottedAddress, uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = inet_addr(dottedAddress);
  // inet_addr takes "255.255.255.255" and no failure apart: only the
  // broadcast address itself may give INADDR_NONE.
  if (address.sin_addr.s_addr == INADDR_NONE && std::string_view(dottedAddress) != "255.255.255.255")
    return kNoDescriptor;
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return kNoDescriptor;
  connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // Prompts and short lines go out at once rather than waiting on the
  // peer's acknowledgement.
  BOOL one = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
  u_long nonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nonBlocking);
  return static_cast<int>(s);
}

bool writeAll(int fd, const char* data, size_t length) {
  if (isStandard(fd)) return writeStandard(fd, data, length);
  while (length > 0) {
    int chunk = length > 0x10000 ? 0x10000 : static_cast<int>(length);
    int n = send(socketOf(fd), data, chunk, 0);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return sendWaiting(fd, data, length);
    return false;
  }
  return true;
}

long readSome(int fd, char* buffer, size_t size) {
  if (fd == kStandardInput) return readStandard(buffer, size);
  if (isStandard(fd)) {
    SetLastError(ERROR_INVALID_HANDLE);  // standard output is not read
    return -1;
  }
  int chunk = size > 0x10000 ? 0x10000 : static_cast<int>(size);
  for (;;) {
    int n = recv(socketOf(fd), buffer, chunk, 0);
    // The peer has closed: the system's text for it is then the one of a
    // stream no longer connected, not whatever failed last.
    if (n == 0) WSASetLastError(WSAENOTCONN);
    if (n >= 0) return n;
    if (WSAGetLastError() == WSAEWOULDBLOCK && waitForBytes(fd)) continue;
    return -1;
  }
}

bool peerHungUp(int fd) {
  if (fd == kStandardInput) return standardInputEnded();
  if (isStandard(fd)) return false;
  // Readable with nothing to read is a closed peer; with bytes waiting,
  // the close shows once they have been read.
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socketOf(fd), &set);
  timeval now{0, 0};
  if (select(0, &set, nullptr, nullptr, &now) != 1) return false;
  char byte;
  int n = recv(socketOf(fd), &byte, 1, MSG_PEEK);
  return n == 0 || (n == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK);
}

void closeDescriptor(int fd) {
  if (fd >= 0 && !isStandard(fd)) closesocket(socketOf(fd));
}
