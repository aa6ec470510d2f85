// Fuzz target: arbitrary bytes written into the console channel of a fresh
// kernel, which reads them with the host's own line and "readstring" code.
// The input is a sequence of pieces, each led by a byte whose value modulo
// 4 says what follows:
//   0  a command line: the bytes up to the next line feed, sent with one
//   1  a "readstring" text: 4 bytes of length, most significant first, as
//      the console sends them, then as many of the following bytes as the
//      length says (fewer when the input ends first)
//   2  a line from kLines below, chosen by the next byte
//   3  raw bytes: a count byte, then that many bytes sent as they are
// The channel is a socket pair put in place of the kernel's connection for
// each input; a thread of the target writes the bytes, closes its side
// for writing and reads what the kernel sends until the kernel's side goes.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>

#include "fuzz/fuzz_kernel.h"
#include "host/channel.h"
#include "kernel/hooks.h"

namespace {

const char* const kLines[] = {
    "sendl readstring",
    "make \"s readstring sendl count :s",
    "(sendl readstring readstring)",
    "carefully [sendl readstring] [sendl errormessage]",
    "launch [sendl readstring]",
    "pause",
    "co",
    "to f :x",
    "end",
    "sendl [a [b] |c d|]",
    ".quit",
};

std::string channelBytes(const uint8_t* data, size_t size) {
  std::string out;
  size_t i = 0;
  auto rest = [&] { return size - i; };
  while (i < size) {
    uint8_t kind = data[i++] % 4;
    if (kind == 0) {
      size_t end = i;
      while (end < size && data[end] != '\n') ++end;
      out.append(reinterpret_cast<const char*>(data + i), end - i);
      out += '\n';
      i = end < size ? end + 1 : end;
    } else if (kind == 1) {
      if (rest() < 4) break;
      uint32_t length = static_cast<uint32_t>(data[i]) << 24 | data[i + 1] << 16 | data[i + 2] << 8 | data[i + 3];
      out.append(reinterpret_cast<const char*>(data + i), 4);
      i += 4;
      size_t n = length < rest() ? length : rest();
      out.append(reinterpret_cast<const char*>(data + i), n);
      i += n;
    } else if (kind == 2) {
      if (rest() < 1) break;
      out += kLines[data[i++] % std::size(kLines)];
      out += '\n';
    } else {
      if (rest() < 1) break;
      size_t n = data[i++];
      if (n > rest()) n = rest();
      out.append(reinterpret_cast<const char*>(data + i), n);
      i += n;
    }
  }
  return out;
}

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::abort();
}

// The kernel's console descriptor: connected once to a listener of our
// own, whose accepted side is closed again. Each input then puts a fresh
// socket in its place with dup2.
int consoleDescriptor() {
  static int fd = -1;
  if (fd >= 0) return fd;
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    fail("console listener");
  std::string hostAndPort = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  if (!openConsoleConnection(hostAndPort.c_str())) fail("console connection");
  int accepted = accept(listener, nullptr, nullptr);
  close(accepted);
  close(listener);
  // The kernel's side is the descriptor whose peer is the listener.
  for (int candidate = 3; candidate < 1024 && fd < 0; ++candidate) {
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    if (getpeername(candidate, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
        peer.sin_family == AF_INET && peer.sin_port == address.sin_port)
      fd = candidate;
  }
  if (fd < 0) fail("console descriptor");
  return fd;
}

// Writes the bytes, closes for writing, then reads until the other side
// is closed.
void peer(int fd, std::string bytes) {
  for (size_t at = 0; at < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  shutdown(fd, SHUT_WR);
  char sink[4096];
  while (read(fd, sink, sizeof sink) > 0) {
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  freshKernel();
  int console = consoleDescriptor();
  kernelHooks.channelSend = channelSend;
  kernelHooks.channelReadLine = channelReadLine;
  kernelHooks.channelReceive = channelReceive;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) fail("socketpair");
  dup2(ends[0], console);
  close(ends[0]);
  std::thread other(peer, ends[1], channelBytes(data, size));
  runInstructions("");
  // The kernel's side goes: the peer's reads end, and the lines a cut-off
  // run left unread are read to the channel's end, so that none is left
  // for the next input.
  int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  dup2(nothing, console);
  close(nothing);
  other.join();
  while (channelReadLine() != nullptr) {
  }
  return 0;
}
