// The source check: a line walk that mirrors the definition loader's, with
// a bracket and bar count over each definition.
#include "tools/source_check.h"

#include <cctype>
#include <sstream>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      // A CR LF pair is one line end here; the loader's empty line between
      // them changes no line number a person would count.
      continue;
    }
    line += c;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Line numbers as an editor shows them: CR LF, LF and CR each end one line.
std::vector<std::string> sourceLines(const std::string& text) {
  std::string unified;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unified += text[i];
  }
  return splitLines(unified);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The word after the first, as written ("" when there is none).
std::string secondWord(const std::string& line) {
  size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  while (at < line.size() && !isBlank(line[at])) ++at;
  while (at < line.size() && isBlank(line[at])) ++at;
  size_t end = at;
  while (end < line.size() && !isBlank(line[end]) && line[end] != ';') ++end;
  return line.substr(at, end - at);
}

bool indented(const std::string& line) { return !line.empty() && isBlank(line[0]); }

// Brackets and bars of one definition, counted as the reader counts them.
struct Balance {
  int depth = 0;
  int barLine = 0;  // the line of an open bar segment, 0 when none
  int strayLine = 0;  // the first line where a closing bracket had no opening one
};

void countLine(const std::string& line, int number, Balance& b) {
  for (char c : line) {
    if (b.barLine != 0) {
      if (c == '|') b.barLine = 0;
      continue;
    }
    if (c == ';') return;
    if (c == '|') b.barLine = number;
    if (c == '[') ++b.depth;
    if (c == ']' && --b.depth < 0 && b.strayLine == 0) b.strayLine = number;
  }
}

// Where later definitions go: "sys" or an object of the loader's making
// (whose end lines must begin the line), or an object the text cannot tell.
enum class Target { Plain, Unknown };

struct Walk {
  const std::vector<std::string>& lines;
  SourceReport report;
  Target target = Target::Plain;
  size_t i = 0;

  void warn(int line, const std::string& text) { report.warnings.push_back({line, text}); }
  void definition();
  void defineLine();
  void run();
};

bool isEndLine(const std::string& line, Target target) {
  if (firstWord(line) != "end") return false;
  return !indented(line) || target == Target::Unknown;
}

void Walk::definition() {
  int title = static_cast<int>(i) + 1;
  std::string name = secondWord(lines[i]);
  std::string text = lines[i];
  Balance balance;
  countLine(lines[i], title, balance);
  bool closed = false;
  for (++i; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int number = static_cast<int>(i) + 1;
    text += "\n" + line;
    // The loader finds the end line by lines alone, bars or not.
    if (isEndLine(line, target)) {
      closed = true;
      break;
    }
    std::string word = firstWord(line);
    if (word == "end")
      warn(number, "an indented end does not close " + name + " (end must begin its line)");
    else if (word == "to")
      warn(number, "to " + secondWord(line) + " inside the definition of " + name + " (an end is missing)");
    countLine(line, number, balance);
  }
  if (!closed) warn(title, "to " + name + " has no end: its body runs to the end of the file");
  if (balance.strayLine != 0) warn(balance.strayLine, "missing [ in " + name);
  else if (balance.depth > 0) warn(title, "missing ] in " + name);
  if (balance.barLine != 0) warn(balance.barLine, "missing vertical bar in " + name);
  report.definitions.push_back({name, text});
  ++i;
}

// "define name [inputs] [body]": its lists may go on over later lines.
void Walk::defineLine() {
  int first = static_cast<int>(i) + 1;
  Balance balance;
  for (; i < lines.size(); ++i) {
    countLine(lines[i], static_cast<int>(i) + 1, balance);
    if (balance.depth <= 0 && balance.barLine == 0) break;
  }
  if (balance.strayLine != 0) warn(balance.strayLine, "missing [ in define");
  else if (balance.depth > 0) warn(first, "missing ] in define");
  if (balance.barLine != 0) warn(balance.barLine, "missing vertical bar in define");
  ++i;
}

void Walk::run() {
  while (i < lines.size()) {
    std::string word = firstWord(lines[i]);
    if (word == "to") {
      definition();
      continue;
    }
    if (word == "define") {
      defineLine();
      continue;
    }
    if (word == "make-object") target = Target::Plain;
    if (word == "object") target = Target::Unknown;
    if (word == "end")
      warn(static_cast<int>(i) + 1, "an end outside any definition is passed over");
    else if (!word.empty() && word != "make-object" && word != "object")
      warn(static_cast<int>(i) + 1, "an instruction line is passed over (a source file only defines)");
    ++i;
  }
}

}  // namespace

std::string firstWord(const std::string& line) {
  size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !isBlank(line[end]) && line[end] != ';') ++end;
  return lower(line.substr(start, end - start));
}

SourceReport checkSource(const std::string& text) {
  std::vector<std::string> lines = sourceLines(text);
  Walk walk{lines, {}, Target::Plain, 0};
  walk.run();
  return walk.report;
}
