// Starting a kernel against a loopback listener and talking to it over the
// console connection it opens back to us.
#include "tools/kernel_session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Runs a kernel as a child process and carries bytes to and from it over a loopback socket.
// startKernel opens the listener and forks, acceptKernel then trades the listener for the
// connection, and readSome and sendAll work on that connection. finishKernel closes whatever is
// still open and collects the process, also after a failed start. KernelSession carries the
// descriptors, the pid and the exit state between these calls; its exited flag keeps a process
// from being waited for twice.
std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The caller owns the returned descriptor. Close-on-exec keeps it out of the kernel, which
// connects through the port number alone.
int openListener(int& port, std::string& error) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = systemError("socket");
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname can tell which one only after bind.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The message is made before close, which may change errno.
    error = systemError("listen on 127.0.0.1");
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execKernel(const SessionOptions& options, char* const* argv, char* const* envp, pid_t parent) {
  // With /dev/null as its input, the kernel cannot take what the user types at the terminal.
  int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0) dup2(devNull, 0);
  if (!options.outputFile.empty()) {
    int out = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
  }
  if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(126);
  // An ignored signal stays ignored across execve, and the console ignores SIGPIPE, so the default
  // is put back here.
  signal(SIGPIPE, SIG_DFL);
  // Its own process group: Ctrl-C at the console must not kill the kernel.
  // But it must not outlive the console either (a killed runner, a closed
  // terminal), even while it is too busy to notice the closed connection.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no death signal would come; a changed parent pid
  // shows that case.
  if (getppid() != parent) _exit(125);
  execve(argv[0], argv, envp);
  // Reached only when execve failed; acceptKernel reads 127 as "could not run it".
  _exit(127);
}

// The console's own environment with the session's entries in place of
// those of the same names.
std::vector<std::string> kernelEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    // The name keeps its "=", so an override of PATH does not also replace PATHEXTRA.
    std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& o : overrides) replaced = replaced || o.compare(0, name.size(), name) == 0;
    if (!replaced) entries.push_back(entry);
  }
  entries.insert(entries.end(), overrides.begin(), overrides.end());
  return entries;
}

// The pointers lead into the given strings, so the vector must stay alive and unchanged until
// execve has used them. The null at the end is the terminator that execve requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// The program file that execve runs for a command word: a word with a
// slash as it stands, another one looked for in PATH, as a shell does.
std::string programFile(const std::string& word) {
  if (word.find('/') != std::string::npos) return word;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    size_t end = folders.find(':', start);
    std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty PATH field means the current directory: ":/bin" tries "./wine", then "/bin/wine".
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + word;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) return word;
    start = end + 1;
  }
}

// A kernel ended by SIGKILL (9) gives 137, which describeExit turns back into "signal 9".
int decodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

long long monotonicMs() {
  timespec now{};
  // This clock does not jump when the time of day is set, so deadlines built on it hold.
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::string describeExit(int exitCode) {
  if (exitCode > 128) return "signal " + std::to_string(exitCode - 128);
  return "code " + std::to_string(exitCode);
}

KernelCommand kernelCommand(const std::string& value) {
  KernelCommand command;
  std::error_code failed;
  // The file test comes first so that a path with blanks is not split. Otherwise "wine
  // build/k.exe" gives the wrapper "wine" and the path "build/k.exe". The error_code form reports
  // a failed test without throwing.
  if (std::filesystem::exists(value, failed) || value.find(' ') == std::string::npos) {
    command.path = value;
    return command;
  }
  std::istringstream words(value);
  for (std::string word; words >> word;) command.wrapper.push_back(word);
  if (!command.wrapper.empty()) {
    command.path = command.wrapper.back();
    command.wrapper.pop_back();
  }
  return command;
}

// True means only that the fork succeeded; a failed execve shows up later in acceptKernel. After
// false the listener may still be open, and finishKernel closes it.
bool startKernel(const SessionOptions& options, KernelSession& session, std::string& error) {
  int port = 0;
  session.listenFd = openListener(port, error);
  if (session.listenFd < 0) return false;
  KernelCommand command = kernelCommand(options.kernelPath);
  // A kernel that a wrapper starts (wine) need not be executable itself.
  if (access(command.path.c_str(), command.wrapper.empty() ? X_OK : R_OK) != 0) {
    error = systemError(("kernel " + command.path).c_str());
    return false;
  }
  // Absolute, since the kernel may start in another directory.
  std::vector<std::string> args = command.wrapper;
  // execve does not search PATH, so the wrapper's program is looked up here.
  if (!args.empty()) args[0] = programFile(args[0]);
  args.push_back(std::filesystem::absolute(command.path).string());
  args.push_back("--console");
  args.push_back("127.0.0.1:" + std::to_string(port));
  if (!options.bootDir.empty()) {
    args.push_back("--boot");
    args.push_back(options.bootDir);
  }
  // The argument and environment arrays are built before the fork, because the child must not
  // allocate memory.
  std::vector<char*> argv = pointers(args);
  std::vector<std::string> environment = kernelEnvironment(options.environment);
  std::vector<char*> envp = pointers(environment);
  // Taken before the fork, so the child can compare it with its own parent's pid.
  pid_t parent = getpid();
  session.pid = fork();
  if (session.pid < 0) {
    error = systemError("fork");
    return false;
  }
  if (session.pid == 0) execKernel(options, argv.data(), envp.data(), parent);
  return true;
}

bool kernelExited(KernelSession& session) {
  if (session.exited) return true;
  // Without a started process, waitpid with pid -1 would collect any child of the console. Such a
  // session counts as exited, with exitCode left at -1.
  if (session.pid <= 0) return true;
  int status = 0;
  // WNOHANG makes waitpid give 0 while the kernel runs, so the call returns at once.
  if (waitpid(session.pid, &status, WNOHANG) == session.pid) {
    session.exited = true;
    session.exitCode = decodeStatus(status);
  }
  return session.exited;
}

bool acceptKernel(KernelSession& session, int timeoutMs, std::string& error) {
  long long deadline = monotonicMs() + timeoutMs;
  while (monotonicMs() < deadline) {
    pollfd waiting{session.listenFd, POLLIN, 0};
    // Short waits of 50 ms let the loop notice a kernel that exits early instead of sitting out
    // the whole timeout.
    int ready = poll(&waiting, 1, 50);
    if (ready > 0) {
      session.fd = accept4(session.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (session.fd >= 0) {
        // One connection is all a session uses, so the listener goes as soon as it has it.
        close(session.listenFd);
        session.listenFd = -1;
        return true;
      }
    }
    if (kernelExited(session)) {
      error = "the kernel exited (" + describeExit(session.exitCode) + ") before it connected";
      if (session.exitCode == 127) error += "; could not run it";
      return false;
    }
  }
  error = "the kernel did not connect within " + std::to_string(timeoutMs / 1000) + " s";
  return false;
}

long readSome(KernelSession& session, std::string& out, int timeoutMs) {
  pollfd waiting{session.fd, POLLIN, 0};
  // A negative timeout would make poll wait forever, so it becomes 0.
  int ready = poll(&waiting, 1, timeoutMs < 0 ? 0 : timeoutMs);
  // An interrupted wait counts as "nothing yet", which lets the caller look at its signal flags
  // before trying again.
  if (ready < 0 && errno == EINTR) return -1;
  if (ready <= 0) return -1;
  char buffer[4096];
  ssize_t got = recv(session.fd, buffer, sizeof buffer, 0);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return -1;
  // Other errors, such as a reset connection, are reported like a close by the peer.
  if (got <= 0) return 0;
  out.append(buffer, static_cast<size_t>(got));
  return got;
}

bool sendAll(KernelSession& session, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL turns a
    // closed connection into an error result instead of SIGPIPE.
    ssize_t sent = send(session.fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

void finishKernel(KernelSession& session, int timeoutMs) {
  if (session.fd >= 0) close(session.fd);
  if (session.listenFd >= 0) close(session.listenFd);
  // Cleared so that a second call does not close descriptor numbers that may since belong to
  // something else.
  session.fd = session.listenFd = -1;
  long long deadline = monotonicMs() + timeoutMs;
  while (!kernelExited(session) && monotonicMs() < deadline) usleep(5000);
  if (!kernelExited(session)) {
    // The pid is positive here, since kernelExited gives true for a session without a process, and
    // still the kernel's, since it has not been collected. SIGKILL cannot be caught, so the
    // blocking waitpid below can follow.
    kill(session.pid, SIGKILL);
    int status = 0;
    waitpid(session.pid, &status, 0);
    session.exited = true;
    session.exitCode = decodeStatus(status);
  }
}
