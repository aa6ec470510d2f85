// The system's own text for the latest failure of a system call.
#pragma once

#include <cstddef>

// Writes the text for errno into buf (at most 255 bytes and the NUL, never
// more than size); errno itself is left as it was.
void lastSystemErrorText(char* buf, size_t size);
