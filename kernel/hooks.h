// The few host services the language core needs, reached through one table
// that the host fills before start-up. The core never includes host headers.
#pragma once

#include <cstddef>
#include <cstdint>

struct Value;

struct KernelHooks {
  // Single-character lower-casing of the 8-bit code page.
  uint8_t (*lowerChar)(uint8_t c);
  // The system's text for the latest failure (ErrorCode 21), into buf.
  void (*systemErrorText)(char* buf, size_t size);
  // Sends printed text on the console channel; absent while none is open.
  void (*channelSend)(const char* text, size_t length);
  // Blocks for the next command line of the console (without its line
  // end); nullptr when the console is gone, and the kernel then shuts down.
  const char* (*channelReadLine)();
  // Blocks until exactly `length` bytes of the console channel are in buf,
  // taking first what channelReadLine has buffered; false when the channel
  // is closed or fails ("readstring").
  bool (*channelReceive)(char* buf, size_t length);
  // Runs the host's shut-down and ends the process with the code.
  void (*shutdown)(int exitCode);  // never returns
  // Calls a T_DLLPRIM or T_OLEPRIM binding: pops its inputs from the
  // current ValueStack and gives the native result, already converted to
  // the value Logo sees (a signed 32-bit result, or a whole machine word).
  // Absent: such bindings raise "I don't know how to".
  int64_t (*callNative)(const Value* binding);
  // The calendar time in seconds (the random generator's boot seed).
  uint32_t (*calendarSeconds)();
  // The instruction line the first Process runs at boot (evaluate's EVAL_BOOT
  // entry); absent: none.
  const char* bootText;
  // Sleeps for up to ms while no Process is ready, coming back early when
  // an interrupt is pending. Absent: the scheduler re-reads the tick.
  void (*idle)(int32_t ms);
};

extern KernelHooks kernelHooks;
