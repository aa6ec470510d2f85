// Process, environment and file-system services on POSIX.
#include "host/platform/system.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Wraps C library and Linux calls, reporting most failures as an empty string, false or nothing at
// all. The wrappers keep no state of their own. The environment, current directory and numeric
// locale they change belong to the whole process, so every thread sees the change.
std::string executablePath() {
  std::vector<char> buffer(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
  if (n <= 0) return std::string();
  // readlink writes no terminating zero, so the length has to come from n.
  return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string absolutePath(const char* path) {
  char* resolved = realpath(path, nullptr);
  if (resolved == nullptr) return std::string();
  std::string result(resolved);
  // Given nullptr, realpath allocates the result with malloc; it is freed once copied.
  std::free(resolved);
  return result;
}

bool readEnvironment(const char* name, std::string& value) {
  const char* text = std::getenv(name);
  if (text == nullptr) return false;
  value = text;
  return true;
}

void writeEnvironment(const char* name, const char* value) { setenv(name, value, 1); }

void removeEnvironment(const char* name) { unsetenv(name); }

bool changeDirectory(const char* path) { return chdir(path) == 0; }

bool pathExists(const char* path) {
  struct stat info;
  return stat(path, &info) == 0;
}

char localeDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const struct lconv* conventions = std::localeconv();
    // Only a comma is reported; another separator counts as a point.
    if (conventions != nullptr && conventions->decimal_point != nullptr &&
        conventions->decimal_point[0] == ',')
      separator = ',';
  }
  // Left in a comma locale, printf would write 1.5 as 1,5 and strtod would stop at the point.
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

void writeStandardError(const char* text, size_t length) {
  while (length > 0) {
    ssize_t n = write(STDERR_FILENO, text, length);
    // An interrupted write took no bytes, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

void exitProcess(int code) {
  std::fflush(stdout);
  std::exit(code);
}

std::string commandLineAfterProgram(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    // The blank goes only between arguments: a and b give "a b", none gives an empty line.
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

int32_t startShowState() { return 1; }

void* ownModuleHandle() { return dlopen(nullptr, RTLD_LAZY); }

void closeNativeLibrary(void* handle) { dlclose(handle); }

uint32_t calendarSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }
