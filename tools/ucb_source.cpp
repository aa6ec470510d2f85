// The Berkeley-dialect source translation and its cutting into units.
#include "tools/ucb_source.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "tools/console_input.h"

namespace {

// Where the word at "at" ends: at one of the stops outside bars, a
// backslash keeping the character after it.
size_t wordEnd(const std::string& text, size_t at, const std::string& stops) {
  while (at < text.size() && stops.find(text[at]) == std::string::npos) {
    if (text[at] == '|') {
      size_t close = text.find('|', at + 1);
      at = close == std::string::npos ? text.size() : close + 1;
      continue;
    }
    if (text[at] == '\\' && at + 1 < text.size()) ++at;
    ++at;
  }
  return at;
}

// A word with a comma that the kernel's reader would take for a number
// ("96," or "1,5", the comma being a decimal separator there); in the
// Berkeley dialect it stays a word, and "96," is the number and its comma.
bool commaNumber(const std::string& word) {
  if (word.empty() || word[0] == ',' || word.find(',') == std::string::npos ||
      word.find_first_not_of("0123456789.,eE+-") != std::string::npos)
    return false;
  std::string copy = word;
  for (char& c : copy)
    if (c == ',') c = '.';
  char* end = nullptr;
  std::strtod(copy.c_str(), &end);
  return end != copy.c_str() && *end == '\0';
}

// A backslash keeps the character after it in the word ("\;" is the word
// ";"); the kernel's reader keeps such characters between bars, which may
// stand inside a word: "a\ b" becomes "a| |b".
std::string unescapeWord(const std::string& word) {
  std::string out;
  bool inBar = false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c == '|') inBar = !inBar;
    if (!inBar && c == '\\' && i + 1 < word.size() && word[i + 1] != '|') {
      out += std::string("|") + word[++i] + "|";
      continue;
    }
    out += c;
  }
  return out;
}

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

// A word that computes: a variable, a number, a template slot ("#-1",
// "?+1") or what follows ")" at once.
// "frame.size+:i": an operator right before a variable is arithmetic.
bool readsAfterOperator(const std::string& token) {
  for (size_t i = 1; i + 1 < token.size(); ++i)
    if (std::string("+-*/=<>").find(token[i]) != std::string::npos && token[i + 1] == ':') return true;
  return false;
}

bool computes(const std::string& token, bool afterParen) {
  if (afterParen) return true;
  char c = token[0];
  return c == ':' || (c >= '0' && c <= '9') || (c == '-' && token.size() > 1 && token[1] == ':') ||
         ((c == '?' || c == '#') && token.size() > 1 && token.find_first_of("+-*/=<>") != std::string::npos) ||
         readsAfterOperator(token);
}

// "a+b" as "a + b"; a "-" that starts the word stays a sign, unless the
// word follows ")" directly; a sign before a variable becomes "(0 - :x)".
std::string spaceInfix(const std::string& token, bool afterParen) {
  if (!computes(token, afterParen)) return token;
  std::string out;
  for (size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    bool sign = c == '-' && ((i == 0 && !afterParen) || (i > 0 && isInfix(token[i - 1])) ||
                             (i > 0 && (token[i - 1] == 'e' || token[i - 1] == 'E') && i > 1 &&
                              token[i - 2] >= '0' && token[i - 2] <= '9'));
    if (sign && i + 1 < token.size() && token[i + 1] == ':') {
      // "-:x", the negated variable, as "(0 - :x)".
      size_t end = i + 1;
      while (end < token.size() && !isInfix(token[end])) ++end;
      out += "(0 - " + token.substr(i + 1, end - i - 1) + ")";
      i = end - 1;
      continue;
    }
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

// The names whose calls in parentheses take a list of their inputs, and
// the names of macros (below).
std::set<std::string>& variadicNames();
std::set<std::string>& macroNames();
std::string lowered(std::string s);
std::vector<std::string> splitTokens(const std::string& line);
size_t closingBracket(const std::string& text, size_t open);

struct LineTranslator {
  explicit LineTranslator(const std::string& line) : in(line) {}
  const std::string& in;
  size_t at = 0;
  std::string out;
  std::vector<bool> braces;  // per open "{": whether it became "(listtoarray ["
  std::vector<bool> parens;  // per open "(": whether it became "(ucb.rest.NAME (list"
  int codeList = 0;          // the depth of the backquote's ",[" being read, or 0
  int forList = 0;           // the depth of a "for" control list written for "dolist", or 0
  int listDepth = 0;

  std::string readToken() {
    size_t start = at;
    if (at < in.size() && in[at] == '"') ++at;
    at = wordEnd(in, at, " \t\r\n[](){}");
    return in.substr(start, at - start);
  }

  void skipBlanks() {
    while (at < in.size() && (in[at] == ' ' || in[at] == '\t')) out += in[at++];
  }

  // How many items (words and bracketed groups) follow, up to the ")" that
  // closes the current parenthesis.
  int itemsToParen() {
    int items = 0, depth = 0;
    bool inWord = false;
    for (size_t i = at; i < in.size(); ++i) {
      char c = in[i];
      if (depth == 0 && c == ')') break;
      if (c == '[' || c == '(' || c == '{') {
        if (depth++ == 0) ++items;
        inWord = false;
      } else if (c == ']' || c == ')' || c == '}') {
        --depth;
        inWord = false;
      } else if (c == ' ' || c == '\t') {
        inWord = false;
      } else if (!inWord && depth == 0) {
        ++items;
        inWord = true;
      }
    }
    return items;
  }

  // "(print a b)" as "print (se a b)": the printing commands take one input
  // here; "(throw tag value)" as "(ucb.throw.value tag value)".
  bool variadicPrint() {
    size_t save = at;
    ++at;
    std::string word = readToken();
    if (word == "print" || word == "pr" || word == "type") {
      out += word + " (se";
      return true;
    }
    if (word == "throw" && itemsToParen() > 1) {
      out += "(ucb.throw.value";
      return true;
    }
    at = save;
    return false;
  }

  // "(NAME a b ...)" of a name with a variadic form as
  // "(ucb.rest.NAME (list a b ...))".
  bool variadicCall() {
    size_t save = at;
    ++at;
    std::string word = readToken();
    if (!word.empty() && variadicNames().count(lowered(word))) {
      size_t next = in.find_first_not_of(" \t", at);
      // "(NAME)": the list of no inputs, which "list" cannot make.
      bool none = next != std::string::npos && in[next] == ')';
      out += "(ucb.rest." + word + (none ? " []" : " (list");
      parens.push_back(!none);
      return true;
    }
    at = save;
    return false;
  }

  // "for [i a b s] [body]" whose body outputs or stops: as
  // "dolist [i ucb.for.list [a b s]] [body]", a form of the kernel's whose
  // "output" and "stop" end the procedure around it, as they do in that
  // dialect (the library's "for" would take them itself).
  bool forWithReturn() {
    size_t open = in.find_first_not_of(" \t", at);
    if (open == std::string::npos || in[open] != '[') return false;
    size_t close = closingBracket(in, open);
    size_t body = close == std::string::npos ? close : in.find_first_not_of(" \t", close + 1);
    if (body == std::string::npos || in[body] != '[') return false;
    size_t end = closingBracket(in, body);
    if (end == std::string::npos) return false;
    bool returns = false;
    for (const auto& t : splitTokens(in.substr(body, end - body))) {
      std::string w = lowered(t);
      returns = returns || w == "output" || w == "op" || w == "stop";
    }
    if (!returns) return false;
    at = open + 1;
    std::string name = readToken();
    out += "dolist [" + name + " ucb.for.list [";
    ++listDepth;
    forList = codeList = listDepth + 1;
    ++listDepth;
    return true;
  }

  // What is written so far is "to ": the next word is a title's name.
  bool titleStart() const {
    return lowered(out.substr(std::min(out.size(), out.find_first_not_of(" \t")))) == "to ";
  }

  void token(bool afterParen) {
    std::string word = readToken();
    if (lowered(word) == "for" && forWithReturn()) return;
    // See ucb.runparse in the library.
    size_t next = in.find_first_not_of(" \t", at);
    bool input = next != std::string::npos && in[next] != ']' && in[next] != ')';
    if (lowered(word) == "run" && input && !titleStart()) {
      out += word + " ucb.runparse";
      return;
    }
    if (word == "localmake") {
      std::string blanks;
      while (at < in.size() && in[at] == ' ') blanks += in[at++];
      std::string name = readToken();
      // A value that reads the name's outer value takes it before the local
      // hides it: "let [x :x]" makes the local holding that value.
      std::string bare = name.size() > 1 && name[0] == '"' ? name.substr(1) : name;
      bool selfRead = false;
      std::string reading = ":" + lowered(bare);
      for (const auto& t : splitTokens(in.substr(at))) {
        std::string w = lowered(t);
        selfRead = selfRead || (w.compare(0, reading.size(), reading) == 0 &&
                                (w.size() == reading.size() || isInfix(w[reading.size()])));
      }
      if (selfRead)
        out += "let [" + bare + " :" + bare + "] make " + name;
      else
        out += "local " + name + " make " + name;
      return;
    }
    bool titleName = titleStart();
    if (macroNames().count(lowered(word)) && !titleName) {
      out += "run " + word;
      return;
    }
    // In a backquote's ",[...]" and the control list of "for", which run,
    // "a+1" is arithmetic.
    if (codeList > 0 && listDepth >= codeList && word[0] != '"' && word.find_first_of("+-*/=<>", 1) != std::string::npos) {
      out += spaceInfix(word, true);
      return;
    }
    if (commaNumber(word))
      out += "|" + word + "|";
    else if (word.find('\\') != std::string::npos)
      out += unescapeWord(word);
    else
      out += word[0] == '"' ? word : spaceInfix(word, afterParen);
  }

  void open(char c) {
    if (c == '(') parens.push_back(false);
    if (c == '[') ++listDepth;
    if (c == '[' && codeList == 0 && !out.empty() && (out.back() == ',' || forControl())) codeList = listDepth;
    if (c != '{') {
      out += c;
      return;
    }
    braces.push_back(listDepth == 0);
    out += listDepth == 0 ? "(listtoarray [" : "[";
    ++listDepth;
  }

  // The "[" opens the control list of "for", which is run.
  bool forControl() const {
    size_t end = out.find_last_not_of(" \t");
    if (end == std::string::npos || end < 2) return false;
    size_t start = out.find_last_of(" \t[(", end);
    start = start == std::string::npos ? 0 : start + 1;
    return lowered(out.substr(start, end + 1 - start)) == "for";
  }

  void close(char c) {
    if (c == ']' && listDepth == codeList) codeList = 0;
    if (c == ']' && forList > 0 && listDepth == forList) {
      forList = 0;
      --listDepth;
      out += "]";
    }
    if (c == ')' && !parens.empty()) {
      bool call = parens.back();
      parens.pop_back();
      if (call) out += ")";
    }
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
      } else if (c == '(' && variadicCall()) {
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

// The comparisons the kernel has no operator for: "a <= b" is written
// "a > b = false", "a >= b" is "a < b = false" and "a <> b" is
// "a = b = false" (comparisons share the lowest precedence and group to the
// left). The "= false" goes after the right operand: terms (a variable,
// number, quoted word, list or parenthesis) joined by arithmetic; a term
// that calls a procedure is taken, in parentheses, up to the next
// comparison, list, closing bracket or the end of the line.
std::vector<std::string> splitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < line.size()) {
    char c = line[at];
    if (c == ' ' || c == '\t') {
      ++at;
    } else if (std::string("[]()").find(c) != std::string::npos) {
      tokens.emplace_back(1, c);
      ++at;
    } else {
      size_t start = at;
      at = wordEnd(line, at, " \t[]()");
      tokens.push_back(line.substr(start, at - start));
    }
  }
  return tokens;
}

bool isComparison(const std::string& t) { return t == "<=" || t == ">=" || t == "<>" || t == "<" || t == ">" || t == "="; }
bool isArithmetic(const std::string& t) { return t == "+" || t == "-" || t == "*" || t == "/"; }

// The index past the group that opens at "at".
size_t skipGroup(const std::vector<std::string>& tokens, size_t at) {
  int depth = 0;
  for (; at < tokens.size(); ++at) {
    if (tokens[at] == "[" || tokens[at] == "(") ++depth;
    if (tokens[at] == "]" || tokens[at] == ")") --depth;
    if (depth == 0) return at + 1;
  }
  return at;
}

std::string rewriteComparisons(const std::string& line) {
  std::vector<std::string> tokens = splitTokens(line);
  bool any = false;
  for (const auto& t : tokens) any = any || t == "<=" || t == ">=" || t == "<>";
  if (!any) return line;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string op = tokens[i];
    if (op != "<=" && op != ">=" && op != "<>") continue;
    // Without operands on both sides it is data, as in [< <= >].
    if (i == 0 || i + 1 == tokens.size()) continue;
    const std::string& before = tokens[i - 1];
    const std::string& after = tokens[i + 1];
    if (before == "[" || before == "(" || isComparison(before) || isArithmetic(before) || after == "]" ||
        after == ")" || isComparison(after))
      continue;
    static const std::string greater = ">", less = "<", equal = "=";
    tokens[i] = op == "<=" ? greater : op == ">=" ? less : equal;
    size_t at = i + 1;
    while (at < tokens.size()) {
      const std::string& t = tokens[at];
      if (t == "[" || t == "(") {
        at = skipGroup(tokens, at);
      } else if (t == "]" || t == ")" || isComparison(t)) {
        break;
      } else if (t[0] == ':' || t[0] == '"' || (t[0] >= '0' && t[0] <= '9') || t[0] == '-') {
        ++at;
      } else {
        // A procedure call: in parentheses up to what ends it.
        size_t end = at;
        while (end < tokens.size() && tokens[end] != "[" && tokens[end] != "]" && tokens[end] != ")" &&
               !isComparison(tokens[end]))
          end = tokens[end] == "(" ? skipGroup(tokens, end) : end + 1;
        tokens.insert(tokens.begin() + end, ")");
        tokens.insert(tokens.begin() + at, "(");
        at = end + 2;
        break;
      }
      if (at < tokens.size() && isArithmetic(tokens[at]))
        ++at;
      else
        break;
    }
    tokens.insert(tokens.begin() + at, {"=", "false"});
  }
  std::string out;
  for (const auto& t : tokens) {
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

// ---- catch at the start of a line ------------------------------------------
// "output" and "stop" in the list of a "catch" that starts a line belong to
// the procedure around the catch, as a command runs its list in that
// dialect. The kernel's own forms would give them to the library's
// "catch", so such a catch is written
//   catch ucb.returning TAG [LIST] if ucb.returned? [ifelse empty? :ucb.returned [stop] [output first :ucb.returned]]
// with each "output" or "op" of LIST as ucb.return (a throw of the value)
// and each "stop" as ucb.return.stop; the catch takes those throws and
// ucb.returned? says that one came. A catch inside LIST is written first,
// so its own "output" and "stop" pass on outwards the same way.

bool sameWord(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

const std::string kWordStops = " \t\r\n[](){}";

// The "]" that closes the "[" at "open", or npos.
size_t closingBracket(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t at = open; at < text.size();) {
    char c = text[at];
    if (c == '[' || c == ']') {
      depth += c == '[' ? 1 : -1;
      if (depth == 0) return at;
      ++at;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')' || c == '{' ||
               c == '}') {
      ++at;
    } else {
      at = wordEnd(text, at, kWordStops);
    }
  }
  return std::string::npos;
}

// The list's text with its "output", "op" and "stop" words as the throws
// that carry them out of the catch; a template list [[names] ...] keeps its
// own.
std::string throwReturns(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    char c = text[at];
    if (c == '[') {
      size_t next = text.find_first_not_of(" \t\r\n", at + 1);
      size_t close = closingBracket(text, at);
      if (next != std::string::npos && text[next] == '[' && close != std::string::npos) {
        out += text.substr(at, close + 1 - at);
        at = close + 1;
        continue;
      }
      out += c;
      ++at;
    } else if (kWordStops.find(c) != std::string::npos) {
      out += c;
      ++at;
    } else {
      size_t end = wordEnd(text, at, kWordStops);
      std::string word = text.substr(at, end - at);
      at = end;
      if (sameWord(word, "output") || sameWord(word, "op")) {
        word = "ucb.return";
      } else if (sameWord(word, "stop")) {
        word = "ucb.return.stop";
      }
      out += word;
    }
  }
  return out;
}

// The library's loops run their lists inside procedures of their own too:
// an instruction that begins with one of them, at the start of a line or of
// a list, is run in such a catch (tag ucb.loop) when its lists hold an
// "output" or a "stop".
// Names the session's programs define for themselves: a program's own
// "while" runs its lists as it likes.
std::set<std::string>& definedNames() {
  static std::set<std::string> names;
  return names;
}

bool isLoopWord(const std::string& word) {
  for (const char* loop : {"while", "until", "do.while", "do.until", "for", "foreach", "forever"})
    if (sameWord(word, loop)) return definedNames().count(loop) == 0;
  return false;
}

// Where the instruction that goes on at "at" ends: at the end of its line,
// lists included, or at the "]" of the list around it.
size_t instructionEnd(const std::string& text, size_t at) {
  int depth = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c == ']' && depth == 0) return at;
    if (c == '\n' && depth == 0) return at;
    if (c == '[' || c == ']') depth += c == '[' ? 1 : -1;
    at = kWordStops.find(c) != std::string::npos ? at + 1 : wordEnd(text, at, kWordStops);
  }
  return at;
}

const char* const kReturnCheck = " if ucb.returned? [ifelse empty? :ucb.returned [stop] [output first :ucb.returned]]";

std::string rewriteCatches(const std::string& text, bool lineStart) {
  std::string out;
  bool listStart = false;
  for (size_t at = 0; at < text.size();) {
    char c = text[at];
    if (c == '\n') {
      out += c;
      ++at;
      lineStart = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      out += c;
      ++at;
      continue;
    }
    if (kWordStops.find(c) != std::string::npos) {
      out += c;
      ++at;
      lineStart = false;
      listStart = c == '[';
      continue;
    }
    size_t end = wordEnd(text, at, kWordStops);
    std::string word = text.substr(at, end - at);
    if ((lineStart || listStart) && isLoopWord(word)) {
      size_t stop = instructionEnd(text, end);
      std::string rest = rewriteCatches(text.substr(end, stop - end), false);
      std::string thrown = throwReturns(rest);
      out += thrown == rest ? word + rest : "catch ucb.returning \"ucb.loop [" + word + thrown + "]" + kReturnCheck;
      at = stop;
      lineStart = listStart = false;
      continue;
    }
    if (lineStart && sameWord(word, "catch")) {
      size_t tagAt = text.find_first_not_of(" \t", end);
      size_t tagEnd = tagAt == std::string::npos ? tagAt : wordEnd(text, tagAt, kWordStops);
      size_t open = tagEnd == std::string::npos ? tagEnd : text.find_first_not_of(" \t", tagEnd);
      size_t close = open == std::string::npos || text[open] != '[' ? std::string::npos
                                                                    : closingBracket(text, open);
      if (tagEnd > tagAt && close != std::string::npos) {
        std::string list = throwReturns(rewriteCatches(text.substr(open + 1, close - open - 1), false));
        out += "catch ucb.returning " + text.substr(tagAt, tagEnd - tagAt) + " [" + list + "]" + kReturnCheck;
        at = close + 1;
        lineStart = listStart = false;
        continue;
      }
    }
    out += word;
    at = end;
    lineStart = listStart = false;
  }
  return out;
}


// ---- Optional and rest inputs; calls in parentheses ------------------------
// "to f :a [:b 5] [:c] 2" makes two definitions with the same body: "f",
// which takes the default count of inputs (2 here, else the required ones)
// and makes the others locals with their defaults, and "ucb.rest.f", which
// takes the list of all the inputs of a call written "(f ...)". The names
// with such a second form are remembered for the whole session: the
// library's own variadic words first, then every title seen.

std::set<std::string>& variadicNames() {
  static std::set<std::string> names = {"map", "map.se", "foreach", "cascade", "crossmap", "show", "array"};
  return names;
}

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct TitleInput {
  std::string name;         // without its colon
  std::string defaultText;  // an optional input's default expression
  enum { Required, Optional, Rest } kind = Required;
};

struct Title {
  std::string name;
  std::vector<TitleInput> inputs;
  int defaultCount = -1;
  bool variadic = false;  // has optional or rest inputs, or a default count
};

bool isNumber(const std::string& t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// A title line "to NAME inputs..." read into its inputs; false for any
// other line.
bool parseTitle(const std::string& line, Title& title) {
  std::vector<std::string> tokens = splitTokens(line);
  if (tokens.size() < 2 || lowered(tokens[0]) != "to") return false;
  title = Title{};
  title.name = tokens[1];
  for (size_t i = 2; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "[") {
      size_t end = skipGroup(tokens, i);
      if (end - i < 3 || tokens[i + 1][0] != ':') return false;
      TitleInput input{tokens[i + 1].substr(1), "", TitleInput::Rest};
      for (size_t k = i + 2; k + 1 < end; ++k) input.defaultText += (input.defaultText.empty() ? "" : " ") + tokens[k];
      if (!input.defaultText.empty()) input.kind = TitleInput::Optional;
      title.inputs.push_back(input);
      title.variadic = true;
      i = end - 1;
    } else if (t[0] == ':' && t.size() > 1) {
      title.inputs.push_back({t.substr(1), "", TitleInput::Required});
    } else if (isNumber(t) && i + 1 == tokens.size()) {
      title.defaultCount = std::stoi(t);
      title.variadic = true;
    } else {
      return false;
    }
  }
  return true;
}

bool isEndLine(const std::string& line) {
  std::vector<std::string> tokens = splitTokens(line);
  return tokens.size() == 1 && lowered(tokens[0]) == "end";
}

int requiredCount(const Title& title) {
  int n = 0;
  for (const auto& input : title.inputs) n += input.kind == TitleInput::Required;
  return n;
}

// "f": the first inputs as inputs, the others locals with their defaults;
// inputs of the default count past the named ones gather into the rest.
std::string defaultEntry(const Title& title, int count) {
  std::string head = "to " + title.name, locals, gathered;
  int named = 0;
  for (const auto& input : title.inputs)
    if (input.kind != TitleInput::Rest) ++named;
  for (int k = 0; k < count; ++k) {
    if (k < named) {
      head += " :" + title.inputs[static_cast<size_t>(k)].name;
    } else {
      std::string slot = "ucb.gathered." + std::to_string(k + 1);
      head += " :" + slot;
      gathered += " :" + slot;
    }
  }
  for (size_t k = 0; k < title.inputs.size(); ++k) {
    const TitleInput& input = title.inputs[k];
    if (input.kind == TitleInput::Rest)
      locals += "local \"" + input.name + " make \"" + input.name +
                (gathered.empty() ? " []\n" : " (list" + gathered + ")\n");
    else if (static_cast<int>(k) >= count)
      locals += "local \"" + input.name + " make \"" + input.name + " " +
                LineTranslator(input.defaultText).run() + "\n";
  }
  return head + "\n" + locals;
}

// "ucb.rest.f": every input taken from the list of a call's inputs.
std::string listEntry(const Title& title) {
  bool rest = false;
  for (const auto& input : title.inputs) rest = rest || input.kind == TitleInput::Rest;
  int most = rest ? -1 : static_cast<int>(title.inputs.size());
  std::string text = "to ucb.rest." + title.name + " :ucb.inputs\nucb.check.inputs \"" + title.name +
                     " :ucb.inputs " + std::to_string(requiredCount(title)) + " " + std::to_string(most) + "\n";
  for (size_t k = 0; k < title.inputs.size(); ++k) {
    const TitleInput& input = title.inputs[k];
    std::string at = std::to_string(k + 1), name = "\"" + input.name;
    if (input.kind == TitleInput::Required)
      text += "local " + name + " make " + name + " item " + at + " :ucb.inputs\n";
    else if (input.kind == TitleInput::Optional)
      text += "local " + name + " ifelse less? count :ucb.inputs " + at + " [make " + name + " " +
              LineTranslator(input.defaultText).run() + "] [make " + name + " item " + at + " :ucb.inputs]\n";
    else
      text += "local " + name + " make " + name + " ucb.inputs.from " + at + " :ucb.inputs\n";
  }
  return text;
}

// Both definitions of a title with optional or rest inputs, the body
// already translated.
std::string variadicDefinitions(const Title& title, const std::string& body) {
  int count = title.defaultCount >= 0 ? title.defaultCount : requiredCount(title);
  return defaultEntry(title, count) + body + "end\n" + listEntry(title) + body + "end\n";
}

// ---- Macros --------------------------------------------------------------
// ".macro NAME ..." defines a procedure whose output, a list, runs in place
// of the call: the definition becomes "to NAME ...", and every call of the
// name (in lists too, which may be run) is written "run NAME ...". Run in
// the caller, the list's "output" and "stop" end the caller, and its names
// are the caller's.

std::set<std::string>& macroNames() {
  static std::set<std::string> names;
  return names;
}

// The line with ".macro" as "to", noting the macro's name.
std::string macroTitle(const std::string& line) {
  std::vector<std::string> tokens = splitTokens(line);
  if (tokens.size() < 2 || lowered(tokens[0]) != ".macro") return line;
  macroNames().insert(lowered(tokens[1]));
  size_t at = line.find_first_not_of(" \t");
  return line.substr(0, at) + "to" + line.substr(at + 6);
}

// Parentheses a line leaves open (outside bars; a backslash keeps the
// character after it).
int openParens(const std::string& line) {
  int depth = 0;
  bool inBar = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '|') inBar = !inBar;
    if (inBar) continue;
    if (c == '\\') ++i;
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
  }
  return depth;
}

// The lines of a text as the reader takes them: comments dropped and
// continued lines joined, as are lines that leave a parenthesis open (so
// that a call in parentheses is translated whole).
std::vector<std::string> logicalLines(const std::string& text) {
  std::istringstream lines(text);
  std::vector<std::string> out;
  std::string pending;
  for (std::string line; std::getline(lines, line);) {
    bool continued = false;
    pending += stripComment(line, continued);
    if (continued || openParens(pending) > 0) {
      pending += ' ';
      continue;
    }
    out.push_back(pending);
    pending.clear();
  }
  if (!pending.empty()) out.push_back(pending);
  return out;
}

}  // namespace

std::string ucbTranslate(const std::string& text) {
  std::vector<std::string> lines = logicalLines(text);
  for (auto& line : lines) line = macroTitle(line);
  Title title;
  for (const auto& line : lines) {
    if (!parseTitle(line, title)) continue;
    definedNames().insert(lowered(title.name));
    if (title.variadic) variadicNames().insert(lowered(title.name));
  }
  std::string result;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!parseTitle(lines[i], title) || !title.variadic) {
      result += rewriteComparisons(LineTranslator(lines[i]).run()) + "\n";
      continue;
    }
    std::string body;
    for (++i; i < lines.size() && !isEndLine(lines[i]); ++i)
      body += rewriteComparisons(LineTranslator(lines[i]).run()) + "\n";
    result += variadicDefinitions(title, body);
  }
  return rewriteCatches(result, true);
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
