// Gathering typed lines and building the command that sends a definition.
#include "tools/console_input.h"

#include "tools/source_check.h"

namespace {

// The reader keeps 1,024 bytes of a token; a piece stays well inside that.
constexpr size_t kPieceBytes = 900;

std::string join(const std::vector<std::string>& lines, const char* separator) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i > 0 ? separator : "") + lines[i];
  return out;
}

// The piece must hold no bar, since that would end the quoting early; evalstringCommand splits the
// text at bars for this reason.
void addPiece(std::string& command, const std::string& piece) { command += " \"|" + piece + "|"; }

}  // namespace

// Bar state carries over from line to line, while a semicolon outside bars skips the rest of its
// own line only. "print [a |]| ; ]" gives 1: the first closing bracket is inside bars, the second
// in a comment. Surplus closers make the result negative.
int openDepth(const std::vector<std::string>& lines) {
  int depth = 0;
  bool inBar = false;
  for (const auto& line : lines) {
    for (char c : line) {
      if (inBar) {
        inBar = c != '|';
        continue;
      }
      if (c == ';') break;
      if (c == '|') inBar = true;
      if (c == '[' || c == '(') ++depth;
      if (c == ']' || c == ')') --depth;
    }
  }
  return depth;
}

bool gatherLine(GatheredInput& input, const std::string& line) {
  if (input.lines.empty() && firstWord(line) == "to") {
    input.definition = true;
    size_t at = line.find_first_not_of(" \t");
    at = line.find_first_of(" \t", at);
    // For "to square :n" the word "to" ends at 2, the name starts at 3 and ends at 9, giving
    // "square". A bare "to" gives an empty name.
    size_t start = at == std::string::npos ? line.size() : line.find_first_not_of(" \t", at);
    size_t end = start == std::string::npos ? line.size() : line.find_first_of(" \t;", start);
    input.name = start == std::string::npos ? "" : line.substr(start, end - start);
  }
  if (input.definition && !input.lines.empty() && firstWord(line) == "end") {
    input.lines.push_back("end");  // an end typed indented still closes it
    return true;
  }
  input.lines.push_back(line);
  // Brackets do not complete a definition, only its "end" does. A surplus closer (depth -1)
  // completes an instruction instead of waiting for more lines.
  return !input.definition && openDepth(input.lines) <= 0;
}

std::string instructionLine(const GatheredInput& input) { return join(input.lines, "\r"); }

std::string definitionText(const GatheredInput& input) { return join(input.lines, "\n"); }

// The text a|b becomes: evalstring (word "|a| char 124 "|b|).
std::string evalstringCommand(const std::string& text) {
  std::string command = "evalstring (word";
  std::string piece;
  for (char c : text) {
    if (c == '|' || piece.size() >= kPieceBytes) {
      addPiece(command, piece);
      piece.clear();
      if (c == '|') {
        command += " char 124";
        continue;
      }
    }
    // A line feed would end the command line in the middle of the text.
    piece += c == '\n' ? '\r' : c;
  }
  // Added even when empty, so that an empty text still gives "word" an input.
  addPiece(command, piece);
  return command + ")";
}
