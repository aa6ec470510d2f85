// What the console reads in a Logo source file before the kernel loads it:
// the procedures it defines (their text, for ":po") and the problems that
// the kernel's loader passes over in silence, each with its line.
#pragma once

#include <string>
#include <vector>

struct SourceWarning {
  int line;
  std::string text;
};

struct SourceDefinition {
  std::string name;  // as written on the title line
  std::string text;  // from the title line to the end line, line feeds between
};

struct SourceReport {
  std::vector<SourceWarning> warnings;
  std::vector<SourceDefinition> definitions;
};

// Walks the text as the loader does: "to" ... "end" blocks and single
// "define", "make-object" and "object" lines; everything else is passed
// over, which for an instruction line is worth a warning.
SourceReport checkSource(const std::string& text);

// The first word of a line, lower-cased ("" for a blank or comment line).
std::string firstWord(const std::string& line);
