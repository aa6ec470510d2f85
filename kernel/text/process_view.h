// The little the text layer needs of the current Process, whose record it
// cannot see (kernel/eval owns it): the parts an error text is made from
// and kept in, and the ValueStack the reader nests lists on.
// kernel/eval/process.cpp implements these for whichever Process is
// current.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

// Addresses inside the current Process record (which never moves).
struct ErrorSite {
  char* errorText;      // the Process's two error texts
  char* coreErrorText;
  Value* callWord;
  Value* procedure;
  Value* primProcedure;
  Value* primCaller;
  int32_t objectKey;  // the own key of the running object (its context)
  bool first;         // the first Process (id 0)
};

// Fills the site of the current Process; false, the site untouched,
// before the first Process exists.
bool currentErrorSite(ErrorSite* site);

// The reader's nesting: pushes v onto the current ValueStack after
// making room, raising "Out of Space" when the stack is at its limit;
// and pops the newest entry into dst.
void pushNesting(const Value* v);
void popNesting(Value* dst);
