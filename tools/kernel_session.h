// The host side of one kernel run: a loopback listener, the kernel process
// started against it, and the console connection the kernel makes back.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct SessionOptions {
  std::string kernelPath;   // the logokernel executable, or a command that starts it (kernelCommand)
  std::string bootDir;      // passed as --boot when not empty
  std::string workDir;      // the kernel's current directory when not empty
  std::string outputFile;   // the kernel's stdout and stderr go here when not empty
  std::vector<std::string> environment;  // NAME=VALUE entries set for the kernel
};

struct KernelSession {
  pid_t pid = -1;
  int listenFd = -1;
  int fd = -1;           // the console connection, once accepted
  bool exited = false;   // the process has been reaped
  int exitCode = -1;     // its exit code, or 128 + signal
};

// The words of a --kernel value: the kernel's path alone, or a command
// that starts the kernel, its path last ("wine build-win64/logokernel.exe",
// split at blanks). A value that names an existing file is the kernel's
// path even when it holds blanks.
struct KernelCommand {
  std::vector<std::string> wrapper;  // the program and arguments before the kernel's path
  std::string path;                  // the kernel executable
};
KernelCommand kernelCommand(const std::string& value);

// Reply collection ends in one of these ways.
enum class ReplyEnd { Prompt, Closed, Timeout };

// Starts the kernel with --console on a fresh ephemeral port of 127.0.0.1.
bool startKernel(const SessionOptions& options, KernelSession& session, std::string& error);

// Waits for the kernel to connect; fails when it exits first or the time runs out.
bool acceptKernel(KernelSession& session, int timeoutMs, std::string& error);

// Waits up to timeoutMs for bytes on the connection and appends them to out.
// Gives the number of bytes read, 0 when the peer closed, -1 on timeout.
long readSome(KernelSession& session, std::string& out, int timeoutMs);

// Sends all of the bytes; false when the connection is gone.
bool sendAll(KernelSession& session, const std::string& bytes);

// Closes the connection and waits up to timeoutMs for the process to end,
// killing it after that; fills exitCode.
void finishKernel(KernelSession& session, int timeoutMs);

// Checks without blocking whether the kernel has exited; fills exitCode.
bool kernelExited(KernelSession& session);

// Describes an exit code for messages ("code 1", "signal 11").
std::string describeExit(int exitCode);

// Milliseconds of the monotonic clock.
long long monotonicMs();

// Runs the transcript files; gives the process exit code (0 all passed).
int runTranscripts(const std::string& kernelPath, const std::vector<std::string>& files,
                   int timeoutSeconds);
