// The 8-bit code page of the kernel's text: UTF-8 in a UTF-8 locale
// (LC_CTYPE of the environment), Windows-1252 in any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class CodePage { Windows1252, Utf8 };

// The code page that the environment's LC_CTYPE asks for.
CodePage localeCodePage();
// The code page in use; set once at start (and by tests).
CodePage currentCodePage();
void setCodePage(CodePage page);

// Single-character lower-casing of a byte of the current code page: in
// UTF-8 only ASCII letters fold, so no multi-byte sequence is rewritten.
uint8_t codePageLower(uint8_t c);

// Text of the current code page to UTF-16 code units; undecodable bytes
// become U+FFFD.
std::u16string codePageToUtf16(const char* text, size_t length);
// UTF-16 to the current code page; what the page cannot hold becomes '?'
// (Windows-1252) or U+FFFD (UTF-8, for a lone surrogate).
std::string utf16ToCodePage(const std::u16string& units);
