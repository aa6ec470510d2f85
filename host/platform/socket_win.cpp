// Console channel streams on Windows: Winsock 1.1 sockets, or the
// process's standard handles for descriptors 0 and 1 (no socket is ever
// 0 or 1). Waits on a socket are select calls, never a spin.
#include "host/platform/socket.h"

#include <winsock2.h>
#include <windows.h>

#include <string_view>

namespace {

bool socketsStarted = false;

bool isStandard(int fd) { return fd == kStandardInput || fd == kStandardOutput; }

HANDLE standardHandle(int fd) { return GetStdHandle(fd == kStandardInput ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE); }

SOCKET socketOf(int fd) { return static_cast<SOCKET>(static_cast<unsigned>(fd)); }

// Waits until the socket can be read (or has failed or closed), or
// written; false when the wait itself fails.
bool waitFor(int fd, bool forWriting) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socketOf(fd), &set);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(socketOf(fd), &failed);
  int n = select(0, forWriting ? nullptr : &set, forWriting ? &set : nullptr, &failed, nullptr);
  return n > 0 && !FD_ISSET(socketOf(fd), &failed);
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

long readStandard(int fd, char* buffer, size_t size) {
  DWORD n = 0;
  DWORD chunk = size > 0x10000 ? 0x10000 : static_cast<DWORD>(size);
  if (ReadFile(standardHandle(fd), buffer, chunk, &n, nullptr)) {
    if (n == 0) SetLastError(WSAENOTCONN);
    return static_cast<long>(n);
  }
  // The writer of a pipe has gone: the end of the input.
  if (GetLastError() == ERROR_BROKEN_PIPE) {
    SetLastError(WSAENOTCONN);
    return 0;
  }
  return -1;
}

// Standard input at its end, without reading: a pipe whose writer has
// gone and that holds nothing more, or a file read to its size.
bool standardInputEnded() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  switch (GetFileType(in)) {
    case FILE_TYPE_PIPE: {
      DWORD waiting = 0;
      return !PeekNamedPipe(in, nullptr, 0, nullptr, &waiting, nullptr) && GetLastError() == ERROR_BROKEN_PIPE;
    }
    case FILE_TYPE_DISK: {
      LARGE_INTEGER zero{}, at{}, size{};
      return SetFilePointerEx(in, zero, &at, FILE_CURRENT) && GetFileSizeEx(in, &size) &&
             at.QuadPart >= size.QuadPart;
    }
    default:
      return false;
  }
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
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK && waitFor(fd, true)) continue;
    return false;
  }
  return true;
}

long readSome(int fd, char* buffer, size_t size) {
  if (isStandard(fd)) return readStandard(fd, buffer, size);
  int chunk = size > 0x10000 ? 0x10000 : static_cast<int>(size);
  for (;;) {
    int n = recv(socketOf(fd), buffer, chunk, 0);
    // The peer has closed: the system's text for it is then the one of a
    // stream no longer connected, not whatever failed last.
    if (n == 0) WSASetLastError(WSAENOTCONN);
    if (n >= 0) return n;
    if (WSAGetLastError() == WSAEWOULDBLOCK && waitFor(fd, false)) continue;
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
