// logo-console: starts a kernel against a loopback port of its own and gives
// the user its prompt with line editing, history, completion, definitions
// typed at the prompt, Ctrl-C and checked source loading; with --check it
// runs transcript files instead.
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "tools/console_input.h"
#include "tools/kernel_session.h"
#include "tools/source_check.h"
#include "tools/ucb_source.h"

namespace fs = std::filesystem;

namespace {

constexpr int kConnectMs = 10000;
// After ".quit" or Ctrl-D: how long the kernel has to end by itself before
// the console closes the connection, and then to exit before it is killed.
constexpr int kQuitGraceMs = 2000;
constexpr int kExitMs = 5000;
// A prompt-like ending that does not begin its line is taken as the prompt
// after this much quiet (it may be output sent without a line end).
constexpr int kQuietMs = 40;

struct Options {
  std::string kernelPath;
  std::string bootDir;
  bool check = false;
  bool ucb = false;  // Berkeley-dialect programs, run in the object "ucb"
  int timeoutSeconds = 10;
  std::vector<std::string> files;
};

void usage() {
  std::cerr << "usage: logo-console [--kernel PATH] [--boot DIR] [--ucb] [FILE ...]\n"
               "       logo-console [--kernel PATH] [--timeout SECONDS] --check FILE.lgt ...\n"
               "Starts the Logo kernel with its console on a loopback port and gives its prompt.\n"
               "--kernel takes the kernel's path, or a command that starts it with the path last\n"
               "(--kernel \"wine build-win64/logokernel.exe\").\n"
               "FILE.lgo arguments are loaded at start. --check runs transcript tests.\n"
               "--ucb runs Berkeley-dialect programs (FILE arguments loaded as they are).\n";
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
    } else if (arg == "--ucb") {
      options.ucb = true;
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

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  size_t start = s.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  return s.substr(start, s.find_last_not_of(" \t") - start + 1);
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What a line sent to the kernel is for, which decides what its reply does.
enum class Kind {
  User,    // typed: the reply is shown as it comes
  Define,  // a definition typed at the prompt: "NAME defined", or its errors
  Load,    // a source file: only errors are shown
  Names,   // the names for completion: nothing is shown
  Quit,    // ".quit": a prompt in reply means the kernel did not quit
  Local,   // no line: the console's own text, shown in its turn
};

struct Outgoing {
  std::string line;  // the line, or the text of a Local entry
  Kind kind;
  std::string name;
  bool toStderr = false;  // a Local text of warnings
};

// ---------------------------------------------------------------------------
// The console's state

struct Console {
  KernelSession session;
  bool interactive = false;
  bool editing = false;  // readline owns the terminal line
  std::deque<Outgoing> queue;
  bool atPrompt = false;
  Kind replyKind = Kind::User;  // the boot output is shown like a reply
  std::string replyName;
  std::string held;        // received and not yet shown or captured
  std::string captured;    // the output of a reply that is not shown
  bool lineStart = true;   // the shown output ends at the start of a line
  long long candidateSince = -1;  // a prompt-like ending waits for quiet
  bool quitting = false;
  long long quitDeadline = 0;
  bool endNow = false;     // the kernel answered ".quit" and is still there
  GatheredInput gathering;
  std::map<std::string, std::string> sources;  // lower-cased name: text sent
  std::vector<std::string> names;              // for completion
  bool ucb = false;  // lines and loads go to the object "ucb", translated
};

Console* console = nullptr;
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t terminated = 0;

void onInterrupt(int) { interrupted = 1; }
void onTerminate(int) { terminated = 1; }

// Writes text above the line being edited; "\r\n" becomes "\n".
void show(const std::string& bytes, FILE* to = stdout) {
  std::string text;
  for (char ch : bytes)
    if (ch != '\r') text += ch;
  if (text.empty()) return;
  Console& c = *console;
  char* saved = nullptr;
  int point = 0;
  if (c.editing) {
    point = rl_point;
    saved = rl_copy_text(0, rl_end);
    rl_save_prompt();
    rl_replace_line("", 0);
    rl_redisplay();
  }
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
  if (c.editing) {
    rl_restore_prompt();
    rl_on_new_line();
    rl_replace_line(saved, 0);
    rl_point = point;
    rl_redisplay();
    std::free(saved);
  }
}

void setEditPrompt(const char* prompt) {
  if (console->editing) {
    rl_set_prompt(prompt);
    rl_redisplay();
  }
}

// ---------------------------------------------------------------------------
// Lines to the kernel, one per prompt, so that output stays in order with
// the lines that caused it.

// The prompt is shown when what comes next is the user's: nothing yet, or
// a line or text the user asked for, not the console's own loading and
// asking, nor the warnings about a line still to go.
bool userTurn(const Console& c) {
  if (c.queue.empty()) return true;
  const Outgoing& next = c.queue.front();
  switch (next.kind) {
    case Kind::Load:
    case Kind::Names:
      return false;
    case Kind::Local:
      return !next.name.empty();
    default:
      return true;
  }
}

void showPrompt(Console& c) {
  show("ok\n");
  c.lineStart = true;
}

// The console's own texts are shown in their turn, after the replies to the
// lines before them.
void showLocal(Console& c) {
  while (c.atPrompt && !c.queue.empty() && c.queue.front().kind == Kind::Local) {
    Outgoing local = c.queue.front();
    c.queue.pop_front();
    show(local.line, local.toStderr ? stderr : stdout);
    if (!local.name.empty() && userTurn(c)) showPrompt(c);
  }
}

void sendQueued(Console& c) {
  showLocal(c);
  if (!c.atPrompt || c.queue.empty() || c.session.fd < 0) return;
  Outgoing next = c.queue.front();
  c.queue.pop_front();
  c.atPrompt = false;
  c.replyKind = next.kind;
  c.replyName = next.name;
  sendAll(c.session, next.line + "\n");
}

void queueLine(Console& c, const std::string& line, Kind kind, const std::string& name = "") {
  c.queue.push_back({line, kind, name});
  sendQueued(c);
}

// A text of the console's own; `prompted` when the user's prompt follows it
// (not for warnings about a line still to go).
void queueText(Console& c, const std::string& text, bool prompted, bool toStderr = false) {
  if (text.empty() && !prompted) return;
  c.queue.push_back({text, Kind::Local, prompted ? "ok" : "", toStderr});
  sendQueued(c);
}

void queueNames(Console& c) { queueLine(c, "sendl primitives \"sys", Kind::Names); }

void queueQuit(Console& c) {
  if (c.quitting) return;
  c.quitting = true;
  c.quitDeadline = monotonicMs() + kQuitGraceMs;
  queueLine(c, ".quit", Kind::Quit);
}

// ---------------------------------------------------------------------------
// Replies

void emit(Console& c, const std::string& text) {
  if (text.empty()) return;
  if (c.replyKind == Kind::User) {
    show(text);
    c.lineStart = text.back() == '\n';
  } else {
    c.captured += text;
  }
}

void takeNames(Console& c) {
  std::istringstream words(c.captured);
  std::vector<std::string> names;
  for (std::string word; words >> word;) names.push_back(word);
  // An answer that is an error message (no "sys" any more) changes nothing.
  if (names.size() > 20) c.names = names;
}

// The prompt has come: what the reply was for is done, and the user sees
// the prompt unless more of the console's own lines follow.
void replyDone(Console& c) {
  switch (c.replyKind) {
    case Kind::Define:
      show(c.captured.empty() ? c.replyName + " defined\n" : c.captured);
      break;
    case Kind::Load:
      show(c.captured);
      break;
    case Kind::Names:
      takeNames(c);
      break;
    case Kind::Quit:
      c.endNow = true;
      break;
    case Kind::User:
    case Kind::Local:
      break;
  }
  c.captured.clear();
  c.replyKind = Kind::User;
  c.atPrompt = true;
  if (!c.endNow && userTurn(c)) showPrompt(c);
  sendQueued(c);
}

// Where the first "ok\r\n" that begins a line ends, or npos.
size_t linePromptEnd(const std::string& text, bool lineStart) {
  for (size_t at = text.find("ok\r\n"); at != std::string::npos; at = text.find("ok\r\n", at + 1))
    if (at == 0 ? lineStart : text[at - 1] == '\n') return at + 4;
  return std::string::npos;
}

// The length of a tail that may still become a prompt beginning a line.
size_t possiblePromptTail(const std::string& text, bool lineStart) {
  for (size_t n = 3; n > 0; --n) {
    if (text.size() < n || std::string("ok\r", n) != text.substr(text.size() - n)) continue;
    size_t at = text.size() - n;
    if (at == 0 ? lineStart : text[at - 1] == '\n') return n;
  }
  return 0;
}

void processHeld(Console& c, bool quiet) {
  while (!c.held.empty()) {
    size_t end = linePromptEnd(c.held, c.lineStart);
    if (end == std::string::npos && quiet && endsWith(c.held, "ok\r\n")) end = c.held.size();
    if (end != std::string::npos) {
      std::string rest = c.held.substr(end);
      emit(c, c.held.substr(0, end - 4));
      c.held = rest;
      c.candidateSince = -1;
      replyDone(c);
      continue;
    }
    if (endsWith(c.held, "ok\r\n")) {
      if (c.candidateSince < 0) c.candidateSince = monotonicMs();
      return;
    }
    size_t keep = possiblePromptTail(c.held, c.lineStart);
    emit(c, c.held.substr(0, c.held.size() - keep));
    c.held.erase(0, c.held.size() - keep);
    return;
  }
}

void receive(Console& c, const std::string& bytes) {
  c.held += bytes;
  c.candidateSince = -1;
  processHeld(c, false);
}

// ---------------------------------------------------------------------------
// Source files and the console's own commands

void warnAll(Console& c, const std::string& file, const std::vector<SourceWarning>& warnings) {
  std::string text;
  for (const auto& w : warnings) text += file + ":" + std::to_string(w.line) + ": warning: " + w.text + "\n";
  queueText(c, text, false, true);
}

void remember(Console& c, const std::string& name, const std::string& text) {
  if (!name.empty()) c.sources[lower(name)] = text;
}

// Checks a file and queues its loading into "sys" (a "make-object" line in
// it does not carry into what is loaded or defined after it).
bool loadFile(Console& c, const std::string& file) {
  std::string path = fs::absolute(file).lexically_normal().string();
  std::ifstream in(path, std::ios::binary);
  std::string word;
  if (!in || fs::is_directory(path) || !quotedPath(path, word)) {
    queueText(c, "logo-console: cannot load " + file + "\n", true, true);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SourceReport report = checkSource(text);
  warnAll(c, file, report.warnings);
  for (const auto& d : report.definitions) remember(c, d.name, d.text);
  queueLine(c, "object \"sys evalstring filetostring " + word + " object \"sys", Kind::Load);
  return true;
}

// Berkeley-dialect text: definitions go to the object "ucb", instruction
// lines run there, in order, as a session would run them.
void queueUcbText(Console& c, const std::string& text, Kind defineKind) {
  for (const auto& unit : ucbUnits(ucbTranslate(text))) {
    if (unit.definition) {
      remember(c, unit.name, unit.text);
      queueLine(c, "object \"ucb " + evalstringCommand(unit.text) + " object \"sys", defineKind, unit.name);
    } else {
      queueLine(c, "ask \"ucb [" + unit.text + "\r]", Kind::User);
    }
  }
}

bool loadUcbFile(Console& c, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || fs::is_directory(file)) {
    queueText(c, "logo-console: cannot load " + file + "\n", true, true);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  queueUcbText(c, text, Kind::Load);
  return true;
}

// "load "FILE" at the prompt, as that dialect takes it: a path.
bool ucbLoadCommand(Console& c, const std::string& line) {
  std::istringstream in(line);
  std::string command, argument, rest;
  in >> command >> argument;
  std::getline(in, rest);
  if (lower(command) != "load" || argument.size() < 2 || argument[0] != '"' || !trim(rest).empty())
    return false;
  if (loadUcbFile(c, argument.substr(1))) queueNames(c);
  return true;
}

void printSource(Console& c, const std::string& name) {
  auto found = c.sources.find(lower(name));
  if (found == c.sources.end()) {
    queueText(c, name + ": no source text (the console keeps the text of what it defined or loaded)\n", true);
    return;
  }
  queueText(c, found->second + "\n", true);
}

const char* const kCommandHelp =
    ":help         this list\n"
    ":load FILE    load the definitions of a source file (into \"sys\"), with warnings\n"
    ":po NAME      print the source text of a procedure defined or loaded here\n"
    ".quit         end the session (so does Ctrl-D)\n"
    "Ctrl-C stops the running command; to NAME ... end defines a procedure.\n";

const char* const kCommands[] = {":help", ":load", ":po"};

// Gives false when the line is not one of the console's commands.
bool consoleCommand(Console& c, const std::string& line) {
  std::istringstream in(line);
  std::string command, argument;
  in >> command;
  std::getline(in, argument);
  argument = trim(argument);
  command = lower(command);
  if (command == ":help") {
    queueText(c, kCommandHelp, true);
  } else if (command == ":load" && !argument.empty()) {
    if (loadFile(c, argument)) queueNames(c);
  } else if (command == ":po" && !argument.empty()) {
    printSource(c, argument);
  } else {
    return false;
  }
  return true;
}

void sendDefinition(Console& c) {
  std::string text = definitionText(c.gathering);
  std::vector<SourceWarning> warnings = checkSource(text).warnings;
  warnAll(c, c.gathering.name, warnings);
  remember(c, c.gathering.name, text);
  queueLine(c, evalstringCommand(text), Kind::Define, c.gathering.name);
  queueNames(c);
}

// A line typed (or piped) by the user.
void handleLine(Console& c, const std::string& line) {
  if (c.gathering.lines.empty()) {
    std::string command = trim(line);
    if (!command.empty() && command[0] == ':' && consoleCommand(c, command)) return;
    if (c.ucb && ucbLoadCommand(c, command)) return;
    if (lower(command) == ".quit") {
      queueQuit(c);
      return;
    }
    // The library's "help" takes one input; alone it lists the families.
    if (lower(command) == "help") {
      queueLine(c, "help []", Kind::User);
      return;
    }
  }
  if (!gatherLine(c.gathering, line)) {
    setEditPrompt("> ");
    return;
  }
  if (c.ucb)
    queueUcbText(c, definitionText(c.gathering), Kind::Define);
  else if (c.gathering.definition)
    sendDefinition(c);
  else
    queueLine(c, instructionLine(c.gathering), Kind::User);
  c.gathering = GatheredInput{};
  setEditPrompt("");
}

// Input that ends inside a definition or an open bracket still goes.
void flushGathered(Console& c) {
  if (c.gathering.lines.empty()) return;
  if (c.ucb) {
    queueUcbText(c, definitionText(c.gathering), Kind::Define);
  } else if (c.gathering.definition) {
    sendDefinition(c);
  } else {
    queueLine(c, instructionLine(c.gathering), Kind::User);
  }
  c.gathering = GatheredInput{};
}

// ---------------------------------------------------------------------------
// Completion: names of primitives and procedures; file names after a quote
// in a loading command, and after ":load".

const char* const kLoadingWords[] = {"fload", "eload", "filetostring", "filetomemory", "filetoglobal",
                                     "filesize", "file?", "openfiler", "openreadfile", "openrecord"};

std::vector<std::string> completions;
size_t nextCompletion = 0;

char* completionGenerator(const char*, int state) {
  if (state == 0) nextCompletion = 0;
  if (nextCompletion >= completions.size()) return nullptr;
  return strdup(completions[nextCompletion++].c_str());
}

void addFileMatches(const std::string& partial, const std::string& prefix) {
  fs::path typed(partial);
  std::string folder = partial.find('/') == std::string::npos ? "." : typed.parent_path().string();
  if (folder.empty()) folder = "/";
  std::string start = partial.substr(partial.rfind('/') == std::string::npos ? 0 : partial.rfind('/') + 1);
  std::string lead = partial.substr(0, partial.size() - start.size());
  std::error_code failed;
  for (const auto& entry : fs::directory_iterator(folder, failed)) {
    std::string name = entry.path().filename().string();
    if (name.compare(0, start.size(), start) != 0 || (start.empty() && name[0] == '.')) continue;
    completions.push_back(prefix + lead + name + (entry.is_directory() ? "/" : ""));
  }
}

void addNameMatches(const Console& c, const std::string& text) {
  std::string wanted = lower(text);
  auto add = [&](const std::string& name) {
    if (lower(name).compare(0, wanted.size(), wanted) == 0 &&
        std::find(completions.begin(), completions.end(), name) == completions.end())
      completions.push_back(name);
  };
  for (const auto& name : c.names) add(name);
  for (const auto& [name, text_] : c.sources) add(name);
}

bool afterLoadingWord(const std::string& before) {
  std::istringstream in(before);
  std::string word, last;
  while (in >> word) last = lower(word);
  return std::find(std::begin(kLoadingWords), std::end(kLoadingWords), last) != std::end(kLoadingWords);
}

char** complete(const char* text, int start, int) {
  rl_attempted_completion_over = 1;
  completions.clear();
  std::string typed = text;
  std::string before(rl_line_buffer, static_cast<size_t>(start));
  bool directoryOnly = false;
  if (!typed.empty() && typed[0] == '"' && afterLoadingWord(before)) {
    addFileMatches(typed.substr(1), "\"");
  } else if (lower(trim(before)) == ":load") {
    addFileMatches(typed, "");
  } else if (trim(before).empty() && !typed.empty() && typed[0] == ':') {
    for (const char* command : kCommands)
      if (std::string(command).compare(0, typed.size(), typed) == 0) completions.push_back(command);
  } else {
    addNameMatches(*console, typed);
  }
  std::sort(completions.begin(), completions.end());
  directoryOnly = completions.size() == 1 && completions[0].back() == '/';
  rl_completion_suppress_append = directoryOnly ? 1 : 0;
  if (completions.empty()) return nullptr;
  return rl_completion_matches(text, completionGenerator);
}

// ---------------------------------------------------------------------------
// The session

// Ctrl-C: a running command is stopped by the kernel; otherwise the line
// being edited (and a definition being typed) is dropped, as shells do.
void handleInterrupt(Console& c) {
  interrupted = 0;
  if (!c.atPrompt && !c.quitting) {
    kill(c.session.pid, SIGINT);
    return;
  }
  c.gathering = GatheredInput{};
  if (!c.editing) return;
  rl_callback_sigcleanup();
  rl_replace_line("", 0);
  std::fputs("^C\n", stdout);
  rl_set_prompt("");
  rl_on_new_line();
  rl_redisplay();
}

void onReadlineLine(char* line) {
  Console& c = *console;
  if (!line) {
    std::fputs("\n", stdout);
    rl_callback_handler_remove();
    c.editing = false;
    flushGathered(c);
    queueQuit(c);
    return;
  }
  if (*line) add_history(line);
  std::string text = line;
  std::free(line);
  handleLine(c, text);
}

std::string historyFile() {
  const char* home = std::getenv("HOME");
  return home ? std::string(home) + "/.logo_console_history" : std::string();
}

// Reads piped input; every complete line is handled, end of input quits.
void readPipedInput(Console& c, std::string& partial) {
  char buffer[4096];
  ssize_t got = read(0, buffer, sizeof buffer);
  if (got <= 0) {
    if (!partial.empty()) handleLine(c, partial);
    partial.clear();
    flushGathered(c);
    queueQuit(c);
    return;
  }
  partial.append(buffer, static_cast<size_t>(got));
  size_t end;
  while ((end = partial.find('\n')) != std::string::npos) {
    std::string line = partial.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    handleLine(c, line);
    partial.erase(0, end + 1);
  }
}

// The kernel did not end after ".quit": the connection is closed, which
// makes a kernel at its prompt exit, and a kernel still running is stopped
// first so that it gets there.
void closeSession(Console& c) {
  if (c.session.fd >= 0) close(c.session.fd);
  c.session.fd = -1;
  if (!kernelExited(c.session)) kill(c.session.pid, SIGINT);
}

void runLoop(Console& c) {
  std::string partial;
  bool inputOpen = true;
  for (;;) {
    bool reading = inputOpen && !c.quitting;
    pollfd fds[2] = {{c.session.fd, POLLIN, 0}, {reading ? 0 : -1, POLLIN, 0}};
    int ready = poll(fds, 2, c.candidateSince >= 0 ? kQuietMs : 100);
    if (terminated) return;
    if (interrupted) handleInterrupt(c);
    if (ready > 0 && fds[0].revents) {
      std::string bytes;
      if (readSome(c.session, bytes, 0) == 0) return;
      receive(c, bytes);
    }
    if (ready > 0 && fds[1].revents) {
      if (c.interactive)
        rl_callback_read_char();
      else
        readPipedInput(c, partial);
      if (c.quitting) inputOpen = false;
    }
    if (c.candidateSince >= 0 && monotonicMs() - c.candidateSince >= kQuietMs) processHeld(c, true);
    if (c.endNow || (c.quitting && monotonicMs() >= c.quitDeadline)) {
      closeSession(c);
      return;
    }
    if (kernelExited(c.session)) return;
  }
}

void startEditing(Console& c, const std::string& history) {
  rl_catch_signals = 0;
  rl_readline_name = "logo-console";
  rl_attempted_completion_function = complete;
  rl_completer_word_break_characters = const_cast<char*>(" \t\n[]()");
  using_history();
  if (!history.empty()) read_history(history.c_str());
  rl_callback_handler_install("", onReadlineLine);
  c.editing = true;
}

int runConsole(const Options& options) {
  SessionOptions sessionOptions{options.kernelPath, options.bootDir, "", "", {}};
  Console c;
  console = &c;
  c.ucb = options.ucb;
  if (c.ucb) queueLine(c, "ucb", Kind::Load);
  for (const auto& file : options.files)
    if (c.ucb ? !loadUcbFile(c, file) : !loadFile(c, file)) {
      std::cerr << "logo-console: cannot load " << file << "\n";
      return 2;
    }
  queueNames(c);
  std::string error;
  if (!startKernel(sessionOptions, c.session, error) || !acceptKernel(c.session, kConnectMs, error)) {
    std::cerr << "logo-console: " << error << "\n";
    finishKernel(c.session, 1000);
    return 2;
  }
  signal(SIGTERM, onTerminate);
  signal(SIGHUP, onTerminate);
  signal(SIGINT, onInterrupt);
  c.interactive = isatty(0) && isatty(1);
  std::string history = historyFile();
  if (c.interactive) startEditing(c, history);
  runLoop(c);
  if (c.editing) {
    rl_callback_handler_remove();
    c.editing = false;
    std::fputs("\n", stdout);
  }
  if (c.interactive && !history.empty()) {
    stifle_history(1000);
    write_history(history.c_str());
  }
  finishKernel(c.session, terminated ? 500 : kExitMs);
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
