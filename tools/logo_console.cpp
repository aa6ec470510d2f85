// logo-console: starts a kernel against a loopback port of its own and gives
// the user its prompt with line editing and history; with --check it runs
// transcript files instead.
#include "tools/kernel_session.h"

#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

constexpr int kConnectMs = 10000;
constexpr int kQuitMs = 10000;

struct Options {
  std::string kernelPath;
  std::string bootDir;
  bool check = false;
  int timeoutSeconds = 10;
  std::vector<std::string> files;
};

void usage() {
  std::cerr << "usage: logo-console [--kernel PATH] [--boot DIR] [FILE.lgo ...]\n"
               "       logo-console [--kernel PATH] [--timeout SECONDS] --check FILE.lgt ...\n"
               "Starts the Logo kernel with its console on a loopback port and gives its prompt.\n"
               "FILE.lgo arguments are loaded at start. --check runs transcript tests.\n";
}

std::string besideSelf(const char* name) {
  std::error_code failed;
  fs::path self = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return name;
  return (self.parent_path() / name).string();
}

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--kernel" && hasValue) {
      options.kernelPath = argv[++i];
    } else if (arg == "--boot" && hasValue) {
      options.bootDir = argv[++i];
    } else if (arg == "--timeout" && hasValue) {
      options.timeoutSeconds = std::atoi(argv[++i]);
      if (options.timeoutSeconds <= 0) return false;
    } else if (arg == "--check") {
      options.check = true;
    } else if (arg == "--help" || arg == "-h" || (arg.size() > 1 && arg[0] == '-')) {
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  if (options.kernelPath.empty()) options.kernelPath = besideSelf("logokernel");
  if (options.check && (options.files.empty() || !options.bootDir.empty())) return false;
  return true;
}

// A quoted Logo word for a path; bars keep blanks and brackets inside it.
bool quotedPath(const std::string& path, std::string& word) {
  if (path.find('|') != std::string::npos) return false;
  if (path.find_first_of(" \t[]();\"") == std::string::npos)
    word = "\"" + path;
  else
    word = "\"|" + path + "|";
  return true;
}

// The interactive console. Lines go to the kernel one per prompt, so that
// output stays in order with the lines that caused it.
struct Console {
  KernelSession session;
  std::deque<std::string> queue;
  bool atPrompt = false;
  bool quitting = false;
  bool editing = false;  // readline owns the terminal line
  std::string tail;      // the last bytes received, for prompt detection
};

Console* console = nullptr;
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t terminated = 0;

void onInterrupt(int) { interrupted = 1; }
void onTerminate(int) { terminated = 1; }

// Ctrl-C drops the line being edited, as shells do.
void dropEditedLine() {
  interrupted = 0;
  if (!console->editing) return;
  rl_callback_sigcleanup();
  rl_replace_line("", 0);
  std::fputs("^C\n", stdout);
  rl_on_new_line();
  rl_redisplay();
}

void sendQueued(Console& c) {
  if (!c.atPrompt || c.queue.empty()) return;
  std::string line = c.queue.front() + "\n";
  c.queue.pop_front();
  c.atPrompt = false;
  sendAll(c.session, line);
}

// Writes kernel output above the line being edited; "\r\n" becomes "\n".
void showOutput(Console& c, const std::string& bytes) {
  std::string text;
  for (char ch : bytes)
    if (ch != '\r') text += ch;
  char* saved = nullptr;
  int point = 0;
  if (c.editing) {
    point = rl_point;
    saved = rl_copy_text(0, rl_end);
    rl_save_prompt();
    rl_replace_line("", 0);
    rl_redisplay();
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  if (c.editing) {
    rl_restore_prompt();
    rl_on_new_line();
    rl_replace_line(saved, 0);
    rl_point = point;
    rl_redisplay();
    std::free(saved);
  }
}

void receive(Console& c, const std::string& bytes) {
  showOutput(c, bytes);
  c.tail += bytes;
  if (c.tail.size() > 16) c.tail.erase(0, c.tail.size() - 16);
  if (c.tail.size() >= 4 && c.tail.compare(c.tail.size() - 4, 4, "ok\r\n") == 0) {
    c.atPrompt = true;
    sendQueued(c);
  }
}

void queueLine(Console& c, const std::string& line) {
  c.queue.push_back(line);
  sendQueued(c);
}

void queueQuit(Console& c) {
  if (c.quitting) return;
  c.quitting = true;
  queueLine(c, ".quit");
}

void onLine(char* line) {
  if (!line) {
    std::fputs("\n", stdout);
    rl_callback_handler_remove();
    console->editing = false;
    queueQuit(*console);
    return;
  }
  if (*line) add_history(line);
  queueLine(*console, line);
  std::free(line);
}

std::string historyFile() {
  const char* home = std::getenv("HOME");
  return home ? std::string(home) + "/.logo_console_history" : std::string();
}

// Reads piped input; every complete line is queued, end of input quits.
void readPipedInput(Console& c, std::string& partial) {
  char buffer[4096];
  ssize_t got = read(0, buffer, sizeof buffer);
  if (got <= 0) {
    if (!partial.empty()) queueLine(c, partial);
    partial.clear();
    queueQuit(c);
    return;
  }
  partial.append(buffer, static_cast<size_t>(got));
  size_t end;
  while ((end = partial.find('\n')) != std::string::npos) {
    std::string line = partial.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    queueLine(c, line);
    partial.erase(0, end + 1);
  }
}

void runLoop(Console& c, bool interactive) {
  std::string partial;
  bool inputOpen = true;
  for (;;) {
    pollfd fds[2] = {{c.session.fd, POLLIN, 0}, {inputOpen && !c.quitting ? 0 : -1, POLLIN, 0}};
    int ready = poll(fds, 2, 200);
    if (terminated) return;
    if (interrupted) dropEditedLine();
    if (ready < 0) continue;
    if (fds[0].revents) {
      std::string bytes;
      if (readSome(c.session, bytes, 0) == 0) return;
      receive(c, bytes);
    }
    if (fds[1].revents) {
      if (interactive) {
        rl_callback_read_char();
      } else {
        readPipedInput(c, partial);
      }
      if (c.quitting) inputOpen = false;
    }
    if (kernelExited(c.session)) return;
  }
}

int runConsole(const Options& options) {
  SessionOptions sessionOptions{options.kernelPath, options.bootDir, "", "", {}};
  Console c;
  console = &c;
  for (const auto& file : options.files) {
    std::string word;
    std::string path = fs::absolute(file).lexically_normal().string();
    if (!fs::exists(path) || !quotedPath(path, word)) {
      std::cerr << "logo-console: cannot load " << file << "\n";
      return 2;
    }
    c.queue.push_back("evalstring filetostring " + word);
  }
  std::string error;
  if (!startKernel(sessionOptions, c.session, error) || !acceptKernel(c.session, kConnectMs, error)) {
    std::cerr << "logo-console: " << error << "\n";
    finishKernel(c.session, 1000);
    return 2;
  }
  signal(SIGTERM, onTerminate);
  signal(SIGHUP, onTerminate);
  bool interactive = isatty(0) && isatty(1);
  std::string history = historyFile();
  if (interactive) {
    rl_catch_signals = 0;
    signal(SIGINT, onInterrupt);
    using_history();
    if (!history.empty()) read_history(history.c_str());
    rl_callback_handler_install("", onLine);
    c.editing = true;
  }
  runLoop(c, interactive);
  if (c.editing) {
    rl_callback_handler_remove();
    c.editing = false;
    std::fputs("\n", stdout);
  }
  if (interactive && !history.empty()) {
    stifle_history(1000);
    write_history(history.c_str());
  }
  finishKernel(c.session, terminated ? 500 : kQuitMs);
  if (terminated) return 128 + SIGTERM;
  if (c.session.exitCode != 0)
    std::cerr << "logo-console: the kernel ended with " << describeExit(c.session.exitCode) << "\n";
  return c.session.exitCode < 0 ? 1 : c.session.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  Options options;
  if (!parseOptions(argc, argv, options)) {
    usage();
    return 2;
  }
  if (options.check) return runTranscripts(options.kernelPath, options.files, options.timeoutSeconds);
  return runConsole(options);
}
