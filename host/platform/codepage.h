// The 8-bit code page of the kernel's text: Windows-1252.
#pragma once

#include <cstdint>

// Single-character lower-casing of a Windows-1252 byte.
uint8_t codePageLower(uint8_t c);
