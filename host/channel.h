// The console channel: the TCP connection (or standard input and output)
// that carries prompts, command lines, printed output and trace lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/prims/registry.h"

// Rows of the channel primitives of the kernel's order: ".tcpinit",
// ".debug", "send", "sendl".
extern const PrimitiveTable channelPrimitives;

// Sends the bytes on the channel, all of them; nothing while none is open.
void channelSend(const char* text, size_t length);
// The next command line without its line end; nullptr when the console is
// gone or was never there. Valid until the next read of the channel.
const char* channelReadLine();
// Fills buf with exactly length bytes of the channel (what channelReadLine
// read past its line first); false when the channel closes or fails first,
// with what did arrive taken out of the channel and errno telling why.
bool channelReceive(char* buf, size_t length);
// Four bytes of the channel as a 32-bit integer sent most significant byte
// first; 0 when the channel closes first.
int32_t channelReadLength();

// The console given on the command line, open before the boot text runs:
// a TCP connection as if ".tcpinit" and ".debug" had run (false when the
// address is no HOST:PORT of a dotted IPv4 address), or standard input and
// output.
bool openConsoleConnection(const char* hostAndPort);
void openStdioConsole();

// Whether a console (TCP or standard input and output) was ever open.
bool consoleEverOpened();

// Run by the clock thread each cycle: when the console's peer has hung
// up, asks the evaluator (through its interrupt word) to end the kernel,
// at once for a TCP console, once the console is starved for standard
// input, so that Logo code that never returns to the prompt cannot keep a
// kernel without a console alive.
void watchConsoleHangUp();

// Sends what is buffered (before blocking, and at shut-down).
void flushChannel();
// Closes the TCP socket when one was started (last step of shut-down).
void closeChannel();
