// The component-object services of the OLE primitives: starting and
// stopping the runtime on the evaluator's thread, and the text form of a
// 16-byte class identifier, {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} in
// capitals (a 32-bit and two 16-bit fields stored little-endian, then
// eight bytes in order).
#pragma once

#include <cstdint>
#include <string>

constexpr int kClassIdBytes = 16;

// Starts the runtime once per process; stopComRuntime undoes it.
void startComRuntime();
void stopComRuntime();

// The text of the class identifier in the kernel's code page.
std::string classIdText(const uint8_t* id);
// Parses text (in the kernel's code page) into the 16 bytes at id; false,
// with nothing written, when it names no class identifier.
bool readClassId(const char* text, uint8_t* id);
