// The Berkeley-dialect source translation and its cutting into units.
#include "tools/ucb_source.h"

#include <sstream>

#include "tools/console_input.h"

namespace {

bool isDelimiter(char c) { return std::string(" \t\r\n[](){}").find(c) != std::string::npos; }
bool isInfix(char c) { return std::string("+-*/=<>").find(c) != std::string::npos; }

// The line without its comment (a ";" outside bars), and whether it ends
// in a "~" that continues it.
std::string stripComment(const std::string& line, bool& continued) {
  std::string out;
  bool inBar = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '|') inBar = !inBar;
    if (!inBar && c == '\\' && i + 1 < line.size()) {
      out += line.substr(i, 2);
      ++i;
      continue;
    }
    if (!inBar && c == ';') break;
    out += c;
  }
  size_t end = out.find_last_not_of(" \t\r");
  out = end == std::string::npos ? "" : out.substr(0, end + 1);
  continued = !out.empty() && out.back() == '~';
  if (continued) out.pop_back();
  return out;
}

// A word that computes: a variable, a number or what follows ")" at once.
bool computes(const std::string& token, bool afterParen) {
  if (afterParen) return true;
  char c = token[0];
  return c == ':' || (c >= '0' && c <= '9');
}

// "a+b" as "a + b"; a "-" that starts the word stays a sign, unless the
// word follows ")" directly.
std::string spaceInfix(const std::string& token, bool afterParen) {
  if (!computes(token, afterParen)) return token;
  std::string out;
  for (size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    bool sign = c == '-' && ((i == 0 && !afterParen) || (i > 0 && isInfix(token[i - 1])) ||
                             (i > 0 && (token[i - 1] == 'e' || token[i - 1] == 'E') && i > 1 &&
                              token[i - 2] >= '0' && token[i - 2] <= '9'));
    if (!isInfix(c) || sign) {
      out += c;
      continue;
    }
    bool pair = i + 1 < token.size() && ((c == '<' && (token[i + 1] == '=' || token[i + 1] == '>')) ||
                                         (c == '>' && token[i + 1] == '='));
    out += std::string(" ") + c + (pair ? std::string(1, token[++i]) : "") + " ";
  }
  return out;
}

struct LineTranslator {
  explicit LineTranslator(const std::string& line) : in(line) {}
  const std::string& in;
  size_t at = 0;
  std::string out;
  std::vector<bool> braces;  // per open "{": whether it became "(listtoarray ["
  int listDepth = 0;

  std::string readToken() {
    size_t start = at;
    if (at < in.size() && in[at] == '"') ++at;
    while (at < in.size() && !isDelimiter(in[at])) {
      if (in[at] == '|') {
        size_t close = in.find('|', at + 1);
        at = close == std::string::npos ? in.size() : close + 1;
        continue;
      }
      if (in[at] == '\\' && at + 1 < in.size()) ++at;
      ++at;
    }
    return in.substr(start, at - start);
  }

  void skipBlanks() {
    while (at < in.size() && (in[at] == ' ' || in[at] == '\t')) out += in[at++];
  }

  // "(print a b)" as "print (se a b)": the printing commands take one input here.
  bool variadicPrint() {
    size_t save = at;
    ++at;
    std::string word = readToken();
    if (word == "print" || word == "pr" || word == "type") {
      out += word + " (se";
      return true;
    }
    at = save;
    return false;
  }

  void token(bool afterParen) {
    std::string word = readToken();
    if (word == "localmake") {
      std::string blanks;
      while (at < in.size() && in[at] == ' ') blanks += in[at++];
      std::string name = readToken();
      out += "local " + name + " make " + name;
      return;
    }
    out += word[0] == '"' ? word : spaceInfix(word, afterParen);
  }

  void open(char c) {
    if (c == '[') ++listDepth;
    if (c != '{') {
      out += c;
      return;
    }
    braces.push_back(listDepth == 0);
    out += listDepth == 0 ? "(listtoarray [" : "[";
    ++listDepth;
  }

  void close(char c) {
    if (c == ']') --listDepth;
    if (c != '}') {
      out += c;
      return;
    }
    --listDepth;
    bool call = !braces.empty() && braces.back();
    if (!braces.empty()) braces.pop_back();
    out += call ? "])" : "]";
    // "{...}@0" gives the origin of an array, which lists do not have.
    if (at < in.size() && in[at] == '@') readToken();
  }

  std::string run() {
    bool afterParen = false;
    while (at < in.size()) {
      char c = in[at];
      bool wasParen = afterParen;
      afterParen = false;
      if (c == ' ' || c == '\t') {
        out += in[at++];
      } else if (c == '(' && variadicPrint()) {
      } else if (c == '[' || c == '(' || c == '{') {
        open(c);
        ++at;
      } else if (c == ']' || c == ')' || c == '}') {
        ++at;
        close(c);
        afterParen = c == ')';
      } else {
        token(wasParen);
      }
    }
    return out;
  }
};

}  // namespace

std::string ucbTranslate(const std::string& text) {
  std::istringstream lines(text);
  std::string result, pending;
  for (std::string line; std::getline(lines, line);) {
    bool continued = false;
    pending += stripComment(line, continued);
    if (continued) {
      pending += ' ';
      continue;
    }
    result += LineTranslator(pending).run() + "\n";
    pending.clear();
  }
  if (!pending.empty()) result += LineTranslator(pending).run() + "\n";
  return result;
}

std::vector<UcbUnit> ucbUnits(const std::string& text) {
  std::vector<UcbUnit> units;
  std::istringstream lines(text);
  GatheredInput input;
  for (std::string line; std::getline(lines, line);) {
    if (input.lines.empty() && line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!gatherLine(input, line)) continue;
    if (input.definition)
      units.push_back({true, input.name, definitionText(input)});
    else
      units.push_back({false, "", instructionLine(input)});
    input = GatheredInput{};
  }
  if (!input.lines.empty())
    units.push_back({input.definition, input.name,
                     input.definition ? definitionText(input) : instructionLine(input)});
  return units;
}
