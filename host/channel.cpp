// The console channel. Output is buffered and sent at each line end, when
// a primitive that prints finishes, and before any wait for input, so one
// printed list goes out in one piece; every send finishes however slowly
// the peer takes it. Input is split into lines here: each line ends with a
// line feed and may be of any length.
#include "host/channel.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "host/clock.h"
#include "host/platform/socket.h"
#include "kernel/eval/evaluator.h"
#include "kernel/guards.h"
#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/values/value.h"

namespace {

enum class Console { none, tcp, stdio };

struct ChannelState {
  Console console = Console::none;
  // Set by ".tcpinit" and by a console connection: until then ".debug"
  // connects nowhere and the console has no socket.
  bool networkReady = false;
  int channelSocket = kNoDescriptor;
  // A console given on the command line stays the console: ".debug" from
  // the boot text does not take it away from the tool that started the
  // kernel.
  bool consolePinned = false;
  bool everOpened = false;

  std::string pendingOutput;
  std::string pendingInput;  // received, not yet handed out
  std::string currentLine;
};

ChannelState channel;

constexpr size_t kFlushSize = 4096;

// What the clock thread watches for a hang-up, and what it then asks of
// the evaluator (kConsoleGone or kConsoleInputEnded): set here on the
// main thread, read on the clock thread.
std::atomic<int> watchedDescriptor{kNoDescriptor};
std::atomic<int32_t> watchedMeaning{0};

void watchForHangUp(int fd, int32_t meaning) {
  watchedMeaning.store(meaning);
  watchedDescriptor.store(fd);
}

int outputDescriptor() {
  if (channel.console == Console::stdio) return kStandardOutput;
  return channel.networkReady ? channel.channelSocket : kNoDescriptor;
}

int inputDescriptor() {
  if (channel.console == Console::stdio) return kStandardInput;
  return channel.networkReady ? channel.channelSocket : kNoDescriptor;
}

// Appends what arrives next to pendingInput; false at the end of input.
bool receiveMore() {
  int fd = inputDescriptor();
  if (fd == kNoDescriptor) return false;
  flushChannel();
  char chunk[4096];
  setEvaluatorWaiting(true);
  long n = readSome(fd, chunk, sizeof chunk);
  setEvaluatorWaiting(false);
  if (n <= 0) return false;
  channel.pendingInput.append(chunk, static_cast<size_t>(n));
  return true;
}

// Ends the line at its first line feed (a carriage return before it is
// part of the line end).
void takeLine(size_t feed) {
  size_t end = feed;
  if (end > 0 && channel.pendingInput[end - 1] == '\r') --end;
  channel.currentLine.assign(channel.pendingInput, 0, end);
  channel.pendingInput.erase(0, feed + 1);
}

// ".tcpinit": starts the system's network library, once.
void primTcpinit() {
  if (!channel.networkReady) channel.networkReady = startSockets();
  ignoreBrokenPipe();
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// ".debug" address port
void primDebug() {
  int32_t port = popInteger();
  Value address{0, 0, 0};
  popWord(&address);
  if (channel.networkReady && !channel.consolePinned) {
    int fd = connectStream(valueText(&address), static_cast<uint16_t>(port));
    if (fd != kNoDescriptor) {
      flushChannel();
      channel.pendingInput.clear();  // what the old peer sent is not this one's
      channel.channelSocket = fd;  // an earlier socket is left as it is
      channel.console = Console::tcp;
      channel.everOpened = true;
      watchForHangUp(fd, kConsoleGone);
    }
  }
  clearValue(&address);
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// "send" value
void primSend() {
  popValue(&reg_result);
  printContents(&reg_result);
  flushChannel();
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// "sendl" value
void primSendl() {
  popValue(&reg_result);
  {
    // Numbers print in hexadecimal during "sendl" while "hexout" is on.
    Restore<int32_t> hex(printTable.hexNumbers, printTable.hexTraceNumbers);
    printContents(&reg_result);
  }
  channelSend("\r\n", 2);
  flushChannel();
  setValue(T_NOTHING, 0, 0, &reg_result);
}

const PrimitiveRow kRows[] = {
    {".tcpinit", 0, PK_ORDINARY, primTcpinit, nullptr, 0},
    {".debug", 2, PK_ORDINARY, primDebug, nullptr, 0},
    {"sendl", 1, PK_ORDINARY, primSendl, nullptr, 0},
    {"send", 1, PK_ORDINARY, primSend, nullptr, 0},
};

}  // namespace

const PrimitiveTable channelPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void channelSend(const char* text, size_t length) {
  if (outputDescriptor() == kNoDescriptor) return;
  channel.pendingOutput.append(text, length);
  if (channel.pendingOutput.size() >= kFlushSize || std::memchr(text, '\n', length) != nullptr)
    flushChannel();
}

void flushChannel() {
  if (channel.pendingOutput.empty()) return;
  int fd = outputDescriptor();
  // A failed send leaves the channel silent; the next read finds it gone.
  if (fd != kNoDescriptor) writeAll(fd, channel.pendingOutput.data(), channel.pendingOutput.size());
  channel.pendingOutput.clear();
}

const char* channelReadLine() {
  for (;;) {
    size_t feed = channel.pendingInput.find('\n');
    if (feed != std::string::npos) {
      takeLine(feed);
      return channel.currentLine.c_str();
    }
    if (receiveMore()) continue;
    // The last line of a script given on standard input needs no line end;
    // a TCP peer that vanishes mid-line takes its half line with it.
    if (channel.console == Console::stdio && !channel.pendingInput.empty()) {
      channel.currentLine.swap(channel.pendingInput);
      channel.pendingInput.clear();
      return channel.currentLine.c_str();
    }
    channel.pendingInput.clear();
    return nullptr;
  }
}

bool channelReceive(char* buf, size_t length) {
  while (channel.pendingInput.size() < length) {
    if (receiveMore()) continue;
    // The bytes that did come belong to the text asked for: none of them
    // may be taken for a command line.
    channel.pendingInput.clear();
    return false;
  }
  std::memcpy(buf, channel.pendingInput.data(), length);
  channel.pendingInput.erase(0, length);
  return true;
}

int32_t channelReadLength() {
  unsigned char bytes[4];
  if (!channelReceive(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
  uint32_t n = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
               static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
  return static_cast<int32_t>(n);
}

bool openConsoleConnection(const char* hostAndPort) {
  const char* colon = std::strrchr(hostAndPort, ':');
  if (colon == nullptr || colon == hostAndPort) return false;
  std::string host(hostAndPort, static_cast<size_t>(colon - hostAndPort));
  char* end = nullptr;
  long port = std::strtol(colon + 1, &end, 10);
  if (*end != '\0' || end == colon + 1 || port <= 0 || port > 65535) return false;
  if (!channel.networkReady) channel.networkReady = startSockets();
  if (!channel.networkReady) return false;
  ignoreBrokenPipe();
  int fd = connectStream(host.c_str(), static_cast<uint16_t>(port));
  if (fd == kNoDescriptor) return false;
  channel.channelSocket = fd;
  channel.console = Console::tcp;
  channel.consolePinned = true;
  channel.everOpened = true;
  watchForHangUp(fd, kConsoleGone);
  return true;
}

void openStdioConsole() {
  ignoreBrokenPipe();
  channel.console = Console::stdio;
  channel.consolePinned = true;
  channel.everOpened = true;
  // The end of a script on standard input is no reason to stop it: the
  // kernel ends there only if the prompt could never read that end.
  watchForHangUp(kStandardInput, kConsoleInputEnded);
}

bool consoleEverOpened() { return channel.everOpened; }

void closeChannel() {
  watchForHangUp(kNoDescriptor, 0);
  flushChannel();
  if (channel.networkReady) closeDescriptor(channel.channelSocket);
  channel.channelSocket = kNoDescriptor;
  if (channel.networkReady) stopSockets();
  if (channel.console == Console::tcp) channel.console = Console::none;
}

void watchConsoleHangUp() {
  int fd = watchedDescriptor.load();
  if (fd == kNoDescriptor || !peerHungUp(fd)) return;
  int32_t none = 0;  // a pending Ctrl-C is taken first
  interruptRequest.compare_exchange_strong(none, watchedMeaning.load());
}
