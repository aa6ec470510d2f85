// Process, environment and file-system services of the operating system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The separator of the folders of a path, and the one of the folders in
// the PATH variable.
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
inline constexpr char kSearchPathSeparator = ';';
#else
inline constexpr char kFolderSeparator = '/';
inline constexpr char kSearchPathSeparator = ':';
#endif

// The resolved path of the running executable; empty when unknown.
std::string executablePath();
// The absolute, resolved form of a folder path; empty when it has none.
std::string absolutePath(const char* path);

// The variable's value; false when it is not set.
bool readEnvironment(const char* name, std::string& value);
void writeEnvironment(const char* name, const char* value);
void removeEnvironment(const char* name);

// false with errno set when the directory cannot be made current.
bool changeDirectory(const char* path);
// true when the path names anything: a file, a folder, a device.
bool pathExists(const char* path);

// The decimal separator of the environment's numeric locale; afterwards
// the process's numeric conventions are fixed to the "C" locale.
char localeDecimalSeparator();

// Seconds of the calendar time (the random generator's boot seed).
uint32_t calendarSeconds();

// Writes the text to standard error.
void writeStandardError(const char* text, size_t length);

// Ends the process with the code after flushing standard output.
[[noreturn]] void exitProcess(int code);

// The command line after the program name: on Windows the system's own
// text of it, elsewhere the arguments (argv after the program) joined by
// blanks.
std::string commandLineAfterProgram(int argc, char** argv);
// The show state the program was started with: on Windows what its
// starter asked for (SW_SHOWDEFAULT when it asked nothing), elsewhere 1.
int32_t startShowState();

// The handle of the program's own module (what "getmaininstance" gives).
void* ownModuleHandle();
// Releases a native library handle.
void closeNativeLibrary(void* handle);
