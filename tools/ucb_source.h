// Berkeley-dialect source text made readable by this kernel: "~" line
// continuations joined, ";" comments dropped, "{...}" arrays as lists,
// infix operators written without spaces spaced out, "localmake" and the
// variadic printing forms rewritten; then cut into definitions and
// instruction lines, as a session would send them.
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
