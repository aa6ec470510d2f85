// Process, environment and file-system services on Windows.
#include "host/platform/system.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

std::string executablePath() {
  // The module's path may be longer than MAX_PATH: the buffer grows
  // until the whole path fits.
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) return std::string(buffer.data(), n);
    if (buffer.size() >= 32768) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

std::string absolutePath(const char* path) {
  DWORD n = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (n == 0) return std::string();
  std::vector<char> buffer(n);
  n = GetFullPathNameA(path, n, buffer.data(), nullptr);
  if (n == 0 || n >= buffer.size()) return std::string();
  std::string result(buffer.data(), n);
  DWORD attributes = GetFileAttributesA(result.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::string();
  // A folder given with its separator keeps it only at a drive's root.
  while (result.size() > 3 && (result.back() == '\\' || result.back() == '/')) result.pop_back();
  return result;
}

bool readEnvironment(const char* name, std::string& value) {
  DWORD n = GetEnvironmentVariableA(name, nullptr, 0);
  if (n == 0) {
    // An empty variable also reports 0 characters; only "not found" is unset.
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
    value.clear();
    return true;
  }
  std::vector<char> buffer(n);
  DWORD got = GetEnvironmentVariableA(name, buffer.data(), n);
  if (got >= n) return false;
  value.assign(buffer.data(), got);
  return true;
}

void writeEnvironment(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

void removeEnvironment(const char* name) { SetEnvironmentVariableA(name, nullptr); }

bool changeDirectory(const char* path) { return SetCurrentDirectoryA(path) != 0; }

bool pathExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

char localeDecimalSeparator() {
  char answer[10] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, answer, sizeof answer) == 0) return '.';
  return answer[0] == ',' ? ',' : '.';
}

uint32_t calendarSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }

void writeStandardError(const char* text, size_t length) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  while (length > 0) {
    DWORD written = 0;
    DWORD chunk = length > 0x10000 ? 0x10000 : static_cast<DWORD>(length);
    if (!WriteFile(error, text, chunk, &written, nullptr) || written == 0) return;
    text += written;
    length -= written;
  }
}

void exitProcess(int code) {
  std::fflush(stdout);
  std::exit(code);
}

std::string commandLineAfterProgram(int, char**) {
  // The program name ends at its closing quote when it is quoted, else at
  // the first blank; the blanks after it are not part of the arguments.
  const char* at = GetCommandLineA();
  if (*at == '"') {
    for (++at; *at != '\0' && *at != '"'; ++at) {
    }
    if (*at == '"') ++at;
  } else {
    while (*at != '\0' && *at != ' ' && *at != '\t') ++at;
  }
  while (*at == ' ' || *at == '\t') ++at;
  return at;
}

int32_t startShowState() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

void* ownModuleHandle() { return reinterpret_cast<void*>(GetModuleHandleA(nullptr)); }

void closeNativeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
