// The code page on Windows: the system's ANSI code page, whatever it is,
// for the conversions to and from UTF-16, and the system's own lower-casing
// of one character for the case table and "lowercase".
#include "host/platform/codepage.h"

#include <windows.h>

#include <climits>

namespace {

CodePage activePage = CodePage::Windows1252;

}  // namespace

// Only names the page for the rest of the kernel; the conversions ask the
// system for the ANSI page itself.
CodePage localeCodePage() { return GetACP() == CP_UTF8 ? CodePage::Utf8 : CodePage::Windows1252; }

CodePage currentCodePage() { return activePage; }
void setCodePage(CodePage page) { activePage = page; }

// A value below 65536 in place of the text's address asks CharLowerA for
// that one character.
uint8_t codePageLower(uint8_t c) {
  auto lowered = reinterpret_cast<uintptr_t>(CharLowerA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c))));
  return static_cast<uint8_t>(lowered);
}

// The size first (a call with no buffer), then the conversion.
std::u16string codePageToUtf16(const char* text, size_t length) {
  if (length == 0 || length > INT_MAX) return std::u16string();
  int n = static_cast<int>(length);
  int units = MultiByteToWideChar(CP_ACP, 0, text, n, nullptr, 0);
  if (units <= 0) return std::u16string();
  std::u16string out(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, n, reinterpret_cast<LPWSTR>(out.data()), units);
  return out;
}

std::string utf16ToCodePage(const std::u16string& units) {
  if (units.empty() || units.size() > INT_MAX) return std::string();
  auto wide = reinterpret_cast<LPCWSTR>(units.data());
  int n = static_cast<int>(units.size());
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide, n, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, n, out.data(), bytes, nullptr, nullptr);
  return out;
}
