// The code page on Windows: the system's ANSI code page (CP_ACP), its
// single-character lower-casing by CharLowerA and its conversions to and
// from UTF-16 by MultiByteToWideChar and WideCharToMultiByte.
#include "host/platform/codepage.h"

#include <windows.h>

#include <climits>

namespace {

CodePage activePage = CodePage::Windows1252;

}  // namespace

CodePage localeCodePage() { return GetACP() == CP_UTF8 ? CodePage::Utf8 : CodePage::Windows1252; }

CodePage currentCodePage() { return activePage; }
void setCodePage(CodePage page) { activePage = page; }

uint8_t codePageLower(uint8_t c) {
  // CharLowerA takes a single character in the low word of its argument.
  auto folded = reinterpret_cast<uintptr_t>(CharLowerA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c))));
  return static_cast<uint8_t>(folded & 0xFF);
}

std::u16string codePageToUtf16(const char* text, size_t length) {
  if (length == 0 || length > INT_MAX) return std::u16string();
  int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), reinterpret_cast<LPWSTR>(out.data()), n);
  return out;
}

std::string utf16ToCodePage(const std::u16string& units) {
  if (units.empty() || units.size() > INT_MAX) return std::string();
  auto wide = reinterpret_cast<LPCWCH>(units.data());
  int count = static_cast<int>(units.size());
  int n = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, count, out.data(), n, nullptr, nullptr);
  return out;
}
