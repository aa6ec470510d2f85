// The transcript runner: reads a .lgt file (commands, expected lines, boot
// files), plays it against a fresh kernel and reports the first mismatch.
#include "tools/kernel_session.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A prompt that begins its line ends the reply at once: whatever comes
// after it belongs to the next command. A prompt-like ending that does not
// begin its line may be output sent without a line end ("send" of "lo" then
// the prompt, or the line "book"), so only after this much quiet is it
// taken as the prompt.
constexpr int kQuietMs = 40;
constexpr int kConnectMs = 10000;
constexpr int kExitMs = 5000;
// A reply this long is a runaway loop, not a test.
constexpr size_t kReplyLimit = 4 << 20;

struct Expected {
  int line = 0;
  bool isRegex = false;
  std::string text;
  std::regex pattern;
};

struct Step {
  int line = 0;  // 0 for the boot output before the first prompt
  std::string command;
  std::vector<Expected> expected;
};

struct BootFile {
  std::string name;
  std::string contents;
};

struct Transcript {
  std::vector<BootFile> files;
  // The kernel's locale (LC_ALL): the C locale unless "@locale NAME" says
  // otherwise, so that the code page does not depend on the machine.
  std::string locale = "C";
  bool shipped = false;  // "@shipped": the boot files beside the kernel
  std::string skipReason;  // "@only SYSTEM REASON" for a kernel of another system
  std::vector<Step> steps;  // steps[0] is the boot output
};

struct ParseError {
  int line;
  std::string message;
};

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Drops the mark and one blank after it.
std::string afterMark(const std::string& line) {
  size_t start = line.size() > 1 && line[1] == ' ' ? 2 : 1;
  return line.substr(std::min(start, line.size()));
}

bool safeRelativePath(const std::string& name) {
  fs::path path(name);
  if (name.empty() || path.is_absolute()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

Expected makeExpected(int number, const std::string& line) {
  Expected expected;
  expected.line = number;
  if (line[0] == '~') {
    expected.isRegex = true;
    expected.text = afterMark(line);
    expected.pattern = std::regex(expected.text, std::regex::ECMAScript);
  } else {
    expected.text = line[0] == '\\' ? line.substr(1) : line;
  }
  return expected;
}

// The systems a kernel is built for, as transcripts name them.
const char* const kSystems[] = {"linux", "windows"};

bool isSystem(const std::string& name) {
  for (const char* system : kSystems)
    if (name == system) return true;
  return false;
}

// "@SYSTEM LINE": the line as it stands for a kernel of that system,
// nothing for another system's; any other line as it is.
bool takeSystemLine(std::string& line, const std::string& system) {
  if (line.empty() || line[0] != '@') return true;
  size_t blank = line.find(' ');
  std::string name = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
  if (!isSystem(name)) return true;
  if (name != system) return false;
  line = blank == std::string::npos ? std::string() : line.substr(blank + 1);
  return true;
}

std::optional<ParseError> parseTranscript(std::istream& in, Transcript& transcript, const std::string& system) {
  transcript.steps.push_back(Step{});
  std::string line;
  int number = 0;
  BootFile* open = nullptr;
  int openLine = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!open && !takeSystemLine(line, system)) continue;
    if (open) {
      if (line == "@end")
        open = nullptr;
      else
        open->contents += line + "\n";
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    if (startsWith(line, "@file ")) {
      if (transcript.steps.size() > 1) return ParseError{number, "@file after the first command"};
      std::string name = line.substr(6);
      if (!safeRelativePath(name)) return ParseError{number, "bad boot file name: " + name};
      transcript.files.push_back(BootFile{name, ""});
      open = &transcript.files.back();
      openLine = number;
    } else if (startsWith(line, "@locale ")) {
      if (transcript.steps.size() > 1) return ParseError{number, "@locale after the first command"};
      transcript.locale = line.substr(8);
    } else if (startsWith(line, "@only ")) {
      std::istringstream words(line.substr(6));
      std::string only, reason;
      words >> only;
      std::getline(words >> std::ws, reason);
      if (!isSystem(only) || reason.empty()) return ParseError{number, "@only wants a system and a reason"};
      if (only != system) transcript.skipReason = "runs only against a " + only + " kernel: " + reason;
    } else if (line == "@shipped") {
      if (transcript.steps.size() > 1) return ParseError{number, "@shipped after the first command"};
      transcript.shipped = true;
    } else if (line == "@end") {
      return ParseError{number, "@end without @file"};
    } else if (line[0] == '>') {
      transcript.steps.push_back(Step{number, afterMark(line), {}});
    } else {
      try {
        transcript.steps.back().expected.push_back(makeExpected(number, line));
      } catch (const std::regex_error& e) {
        return ParseError{number, std::string("bad regular expression: ") + e.what()};
      }
    }
  }
  if (open) return ParseError{openLine, "@file without @end"};
  return std::nullopt;
}

// Shows bytes that a terminal would hide or mangle as escapes, and only the
// start of a very long line.
std::string visible(const std::string& text) {
  constexpr size_t kShown = 300;
  if (text.size() > kShown)
    return visible(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
  std::string out;
  char hex[8];
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c >= 0x7f) {
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct Reply {
  std::string text;  // everything received, the final "ok" prompt removed
  ReplyEnd end = ReplyEnd::Prompt;
  bool endedInOk = true;  // false when a pause or break prompt ended it
};

// Where the first "ok\r\n" that begins a line ends, or npos: the kernel
// prints no line "ok" of its own.
size_t linePromptEnd(const std::string& text) {
  for (size_t at = text.find("ok\r\n"); at != std::string::npos; at = text.find("ok\r\n", at + 1))
    if (at == 0 || text[at - 1] == '\n') return at + 4;
  return std::string::npos;
}

bool promptEnding(const std::string& text) {
  return endsWith(text, "ok\r\n") || endsWith(text, "paused...\r\n") || endsWith(text, "broken...\r\n");
}

// Takes the "ok" of a pause or break prompt that ended the previous reply
// without it, once it has arrived.
void dropLeadingOk(std::string& text, bool& leadingOk) {
  if (!leadingOk || text.size() < 4) return;
  if (startsWith(text, "ok\r\n")) text.erase(0, 4);
  leadingOk = false;
}

// Collects what the kernel sends up to its next prompt. pending holds bytes
// that arrived after the previous prompt, and gets those after this one.
Reply collectReply(KernelSession& session, std::string& pending, bool leadingOk, int timeoutMs) {
  Reply reply;
  reply.text.swap(pending);
  long long deadline = monotonicMs() + timeoutMs;
  for (;;) {
    dropLeadingOk(reply.text, leadingOk);
    size_t end = leadingOk ? std::string::npos : linePromptEnd(reply.text);
    if (end != std::string::npos) {
      pending = reply.text.substr(end);
      reply.text.resize(end);
      break;
    }
    long long left = deadline - monotonicMs();
    bool prompt = promptEnding(reply.text);
    if ((left <= 0 && !prompt) || reply.text.size() > kReplyLimit) {
      reply.end = ReplyEnd::Timeout;
      return reply;
    }
    long got = readSome(session, reply.text, prompt ? kQuietMs : static_cast<int>(std::min(left, 200LL)));
    if (got == 0) {
      reply.end = ReplyEnd::Closed;
      return reply;
    }
    if (got < 0 && prompt) break;
    if (got < 0 && kernelExited(session)) {
      reply.end = ReplyEnd::Closed;
      return reply;
    }
  }
  reply.endedInOk = endsWith(reply.text, "ok\r\n");
  if (reply.endedInOk) reply.text.resize(reply.text.size() - 4);
  return reply;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The standard library's matcher recurses once per character: a pattern is
// only tried on lines short enough for the native stack, and a longer line
// simply does not match (the report then shows it).
constexpr size_t kMaxPatternLine = 4000;

bool lineMatches(const Expected& expected, const std::string& actual) {
  if (expected.isRegex)
    return actual.size() <= kMaxPatternLine && std::regex_match(actual, expected.pattern);
  return expected.text == actual;
}

std::string stepName(const Step& step) {
  if (step.line == 0) return "the boot output (before the first prompt)";
  return "the reply to line " + std::to_string(step.line) + " `> " + visible(step.command) + "`";
}

std::string expectedText(const Expected& expected) {
  return expected.isRegex ? "~ " + visible(expected.text) : visible(expected.text);
}

// Compares one reply; gives an empty string when it matches.
std::string compareReply(const Step& step, const std::vector<std::string>& actual, int nextLine) {
  std::ostringstream report;
  size_t count = std::max(step.expected.size(), actual.size());
  for (size_t i = 0; i < count; ++i) {
    if (i < step.expected.size() && i < actual.size() && lineMatches(step.expected[i], actual[i])) continue;
    int line = i < step.expected.size() ? step.expected[i].line : nextLine;
    report << "line " << line << ": in " << stepName(step) << "\n";
    report << "  expected: " << (i < step.expected.size() ? expectedText(step.expected[i]) : "(no more output)")
           << "\n";
    report << "  actual:   " << (i < actual.size() ? visible(actual[i]) : "(no more output)") << "\n";
    report << "  whole reply:\n";
    constexpr size_t shown = 40;
    for (size_t k = 0; k < actual.size() && k < shown; ++k) report << "    | " << visible(actual[k]) << "\n";
    if (actual.size() > shown) report << "    ... " << actual.size() - shown << " more lines\n";
    return report.str();
  }
  return "";
}

std::string readTail(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > limit) text = "...\n" + text.substr(text.size() - limit);
  return text;
}

// The boot files that ship beside the kernel: its kx.ini and Logo Code/.
bool copyShippedFiles(const fs::path& kernelFolder, const fs::path& boot, std::string& error) {
  std::error_code failed;
  fs::copy_file(kernelFolder / "kx.ini", boot / "kx.ini", failed);
  if (!failed && fs::exists(kernelFolder / "Logo Code"))
    fs::copy(kernelFolder / "Logo Code", boot / "Logo Code", fs::copy_options::recursive, failed);
  if (failed) error = "cannot copy the shipped boot files from " + kernelFolder.string() + ": " + failed.message();
  return !failed;
}

bool writeBootFiles(const fs::path& boot, const Transcript& transcript, const std::string& kernelPath,
                    std::string& error) {
  if (transcript.shipped && !copyShippedFiles(fs::absolute(kernelCommand(kernelPath).path).parent_path(), boot, error)) return false;
  bool hasBootText = transcript.shipped;
  for (const auto& file : transcript.files) {
    if (file.name == "kx.ini" || file.name == "app.dll") hasBootText = true;
    fs::path path = boot / file.name;
    std::error_code failed;
    fs::create_directories(path.parent_path(), failed);
    std::ofstream out(path, std::ios::binary);
    out << file.contents;
    if (!out) {
      error = "cannot write boot file " + path.string();
      return false;
    }
  }
  // Without a boot text of its own the kernel would report the missing kx.ini.
  if (!hasBootText) std::ofstream(boot / "kx.ini");
  return true;
}

// The line after the last expected line of step i, for "unexpected output".
int lineAfter(const Transcript& transcript, size_t i, int lastLine) {
  if (i + 1 < transcript.steps.size()) return transcript.steps[i + 1].line;
  return lastLine + 1;
}

struct Run {
  const Transcript& transcript;
  int lastLine;
  int timeoutMs;
  KernelSession session;
  std::string pending;
};

// The report's position of a step: its command line; none for the boot output.
std::string where(const Step& step) {
  return step.line == 0 ? std::string() : "line " + std::to_string(step.line) + ": ";
}

// Plays every step; gives the failure report, empty when all matched.
std::string playSteps(Run& run) {
  const auto& steps = run.transcript.steps;
  bool leadingOk = false;  // a pause prompt ended the last reply; its "ok" may follow
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (i > 0 && !sendAll(run.session, step.command + "\n"))
      return "line " + std::to_string(step.line) + ": the kernel closed the console before `> " +
             visible(step.command) + "`\n";
    Reply reply = collectReply(run.session, run.pending, leadingOk, run.timeoutMs);
    leadingOk = reply.end == ReplyEnd::Prompt && !reply.endedInOk;
    if (reply.end == ReplyEnd::Timeout && reply.text.size() > kReplyLimit)
      return where(step) + "more than " + std::to_string(kReplyLimit >> 20) +
             " MB of output without a prompt for " + stepName(step) + "\n";
    std::vector<std::string> actual = splitLines(reply.text);
    std::string mismatch = compareReply(step, actual, lineAfter(run.transcript, i, run.lastLine));
    if (!mismatch.empty()) return mismatch;
    bool last = i + 1 == steps.size();
    if (reply.end == ReplyEnd::Timeout)
      return where(step) + "no prompt within " + std::to_string(run.timeoutMs / 1000) +
             " s for " + stepName(step) + "\n";
    if (reply.end == ReplyEnd::Closed && !last) {
      finishKernel(run.session, kExitMs);
      return where(step) + "the kernel exited (" + describeExit(run.session.exitCode) +
             ") during " + stepName(step) + "\n";
    }
  }
  return "";
}

// Ends the kernel with ".quit" unless the transcript already did.
std::string quitKernel(Run& run) {
  if (!kernelExited(run.session) && sendAll(run.session, ".quit\n")) {
    std::string rest;
    long long deadline = monotonicMs() + kExitMs;
    while (monotonicMs() < deadline && readSome(run.session, rest, 100) != 0) {
    }
  }
  finishKernel(run.session, kExitMs);
  if (run.session.exitCode != 0) return "the kernel ended with " + describeExit(run.session.exitCode) + "\n";
  return "";
}

int countLines(const std::string& path) {
  std::ifstream in(path);
  int lines = 0;
  std::string line;
  while (std::getline(in, line)) ++lines;
  return lines;
}

// The system the kernel is built for: a Windows executable ends in .exe.
std::string kernelSystem(const std::string& kernelPath) {
  std::string path = kernelCommand(kernelPath).path;
  std::string suffix = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".exe" ? "windows" : "linux";
}

enum class Outcome { passed, failed, skipped };

Outcome checkOne(const std::string& kernelPath, const std::string& file, int timeoutSeconds) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cout << "FAIL " << file << ": cannot read the file\n";
    return Outcome::failed;
  }
  Transcript transcript;
  if (auto error = parseTranscript(in, transcript, kernelSystem(kernelPath))) {
    std::cout << "FAIL " << file << ": line " << error->line << ": " << error->message << "\n";
    return Outcome::failed;
  }
  if (!transcript.skipReason.empty()) {
    std::cout << "SKIP " << file << ": " << transcript.skipReason << "\n";
    return Outcome::skipped;
  }
  std::string tmpl = (fs::temp_directory_path() / "logo-check-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::cout << "FAIL " << file << ": cannot make a boot folder\n";
    return Outcome::failed;
  }
  fs::path scratch(tmpl);
  fs::path boot = scratch / "boot";
  fs::create_directory(boot);
  std::string report;
  if (!writeBootFiles(boot, transcript, kernelPath, report)) {
    std::cout << "FAIL " << file << ": " << report << "\n";
    fs::remove_all(scratch);
    return Outcome::failed;
  }
  SessionOptions options{kernelPath, boot.string(), boot.string(), (scratch / "kernel.log").string(),
                         {"LC_ALL=" + transcript.locale}};
  Run run{transcript, countLines(file), timeoutSeconds * 1000, {}, {}};
  std::string error;
  if (!startKernel(options, run.session, error) || !acceptKernel(run.session, kConnectMs, error)) {
    report = error + "\n";
    finishKernel(run.session, kExitMs);
  } else {
    report = playSteps(run);
    std::string ending = quitKernel(run);
    if (report.empty()) report = ending;
  }
  bool passed = report.empty();
  if (passed) {
    std::cout << "PASS " << file << " (" << transcript.steps.size() - 1 << " commands)\n";
  } else {
    std::cout << "FAIL " << file << ": " << report;
    std::string log = readTail(options.outputFile, 4000);
    if (!log.empty()) std::cout << "kernel output (stdout and stderr):\n" << log << (endsWith(log, "\n") ? "" : "\n");
  }
  fs::remove_all(scratch);
  return passed ? Outcome::passed : Outcome::failed;
}

}  // namespace

int runTranscripts(const std::string& kernelPath, const std::vector<std::string>& files, int timeoutSeconds) {
  int failed = 0, skipped = 0;
  for (const auto& file : files) {
    Outcome outcome = checkOne(kernelPath, file, timeoutSeconds);
    failed += outcome == Outcome::failed;
    skipped += outcome == Outcome::skipped;
  }
  if (files.size() > 1) {
    std::cout << files.size() - failed - skipped << " of " << files.size() << " transcripts passed";
    if (skipped > 0) std::cout << ", " << skipped << " skipped";
    std::cout << "\n";
  }
  std::cout.flush();
  return failed == 0 ? 0 : 1;
}
