// Berkeley-dialect source text made readable by this kernel: "~" line
// continuations joined, ";" comments dropped, "{...}" arrays as lists,
// infix operators written without spaces spaced out, "localmake" and the
// variadic printing forms rewritten, backslashed characters and words like
// "96," kept as words, "output" and "stop" in the lists of catch and the
// library's loops carried out to the procedure around them; then cut into
// definitions and instruction lines, as a session would send them.
#pragma once

#include <string>
#include <vector>

std::string ucbTranslate(const std::string& text);

struct UcbUnit {
  bool definition = false;
  std::string name;  // of a definition
  std::string text;  // definition lines joined by line feeds, or one instruction line
};

// The translated text cut into what goes to the kernel, in order.
std::vector<UcbUnit> ucbUnits(const std::string& text);
