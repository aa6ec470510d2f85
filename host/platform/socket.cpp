// Console channel streams on POSIX descriptors; every wait is a poll.
#include "host/platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Waits for the event; false when the descriptor failed or hung up with
// nothing left to read.
bool waitFor(int fd, short event) {
  struct pollfd entry;
  entry.fd = fd;
  entry.events = event;
  entry.revents = 0;
  for (;;) {
    int n = poll(&entry, 1, -1);
    if (n > 0) return (entry.revents & (event | POLLHUP | POLLERR)) != 0 && (entry.revents & POLLNVAL) == 0;
    if (n < 0 && errno != EINTR) return false;
  }
}

}  // namespace

bool startSockets() { return true; }

void stopSockets() {}

void ignoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

int connectStream(const char* dottedAddress, uint16_t port) {
  struct sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (inet_pton(AF_INET, dottedAddress, &address.sin_addr) != 1) return kNoDescriptor;
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return kNoDescriptor;
  while (connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0 &&
         errno == EINTR) {
  }
  // Prompts and short lines go out at once rather than waiting on the
  // peer's acknowledgement.
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

bool writeAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT)) continue;
    return false;
  }
  return true;
}

long readSome(int fd, char* buffer, size_t size) {
  for (;;) {
    ssize_t n = read(fd, buffer, size);
    // The peer has closed: the system's text for it is then the one of a
    // stream no longer connected, not whatever failed last.
    if (n == 0) errno = ENOTCONN;
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN)) continue;
    return -1;
  }
}

bool peerHungUp(int fd) {
  // A regular file (input redirected from one) has no peer: read to its
  // size, it is at its end.
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return lseek(fd, 0, SEEK_CUR) >= info.st_size;
  struct pollfd watch {fd, POLLRDHUP, 0};
  return poll(&watch, 1, 0) == 1 && (watch.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
}

void closeDescriptor(int fd) {
  if (fd >= 0) close(fd);
}
