// Byte streams of the console channel: an outgoing TCP connection or the
// process's standard input and output, as plain descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kNoDescriptor = -1;
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

// Starts the system's network library where it has one (Winsock 1.1);
// false when it cannot be started. Started once, it stays started until
// stopSockets.
bool startSockets();
void stopSockets();

// Makes writes to a closed peer fail with an error instead of a signal.
void ignoreBrokenPipe();

// A stream socket connected (blocking) to the numeric dotted IPv4
// address and port, then switched to non-blocking mode. The descriptor is
// returned even when the connection failed, as long as the socket exists;
// kNoDescriptor when no socket could be made or the address is no dotted
// IPv4 address.
int connectStream(const char* dottedAddress, uint16_t port);

// Writes all bytes, waiting for room as long as the peer takes them;
// false when the peer is gone or the descriptor fails.
bool writeAll(int fd, const char* data, size_t length);

// Waits (without spinning) until bytes arrive, then reads up to `size`:
// the count read, 0 when the peer has closed (errno then ENOTCONN), -1 on
// failure.
long readSome(int fd, char* buffer, size_t size);

// Without waiting: whether the other end has closed (a socket's peer, the
// writer of a pipe, a terminal's line), even while unread bytes remain; for
// a regular file, whether it has been read to its end.
bool peerHungUp(int fd);

void closeDescriptor(int fd);
