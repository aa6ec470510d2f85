// Lines typed at the console gathered into what goes to the kernel: a
// "to" ... "end" definition, or an instruction line whose brackets or
// parentheses go on over further lines.
#pragma once

#include <string>
#include <vector>

struct GatheredInput {
  std::vector<std::string> lines;
  bool definition = false;
  std::string name;  // of the definition
};

// Adds a typed line; true when the gathered input is complete.
bool gatherLine(GatheredInput& input, const std::string& line);

// Opening brackets and parentheses not yet closed (bars and comments count
// as the reader reads them).
int openDepth(const std::vector<std::string>& lines);

// The command line of gathered instructions: the lines joined by carriage
// returns, which end comments and read as line ends.
std::string instructionLine(const GatheredInput& input);

// The text of a gathered definition, lines joined by line feeds.
std::string definitionText(const GatheredInput& input);

// One command line that makes the definitions of a text: "evalstring" of
// the text built from bar-quoted pieces (a bar itself goes in as char 124,
// each piece short enough for one token of the reader, line ends as
// carriage returns).
std::string evalstringCommand(const std::string& text);
