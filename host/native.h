// Native libraries as Logo primitives: "dllprim" and the calls of the
// bindings it makes, the inputs those calls hand to native code, the start
// arguments and the window-handle primitives.
#pragma once

#include <cstdint>

#include "kernel/prims/registry.h"
#include "kernel/values/value.h"

// Rows of "dllprim", "getmainargs", "setmainargs", "getmaininstance",
// "setmessagewindow" and "geturl".
extern const PrimitiveTable nativePrimitives;

// Forgets the bound functions and takes the calling thread as the
// evaluator's (host registration).
void resetNativeBindings();

// The kernel's hook for T_DLLPRIM and T_OLEPRIM bindings: pops the inputs,
// calls, and gives the result as Logo sees it.
int64_t callNativeBinding(const Value* binding);

// Whether native code may call back now: on the evaluator's thread, while
// it is inside a native call made by a DLL or OLE primitive.
bool insideNativeCall();

// The inputs of a native call, taken off the ValueStack (last input
// first) and held until the call has returned: their references are kept,
// the texts of long words pinned and the symbol table's texts held, so
// every text address handed out stays valid while native code runs, even
// when it calls back into Logo.
class NativeInputs {
 public:
  explicit NativeInputs(int count);
  ~NativeInputs();
  NativeInputs(const NativeInputs&) = delete;
  NativeInputs& operator=(const NativeInputs&) = delete;

  int count() const { return count_; }
  Value* at(int i) { return &values_[i]; }
  bool isText(int i) const { return values_[i].type == T_WORD || values_[i].type == T_STRING; }
  // The kernel's own zero-terminated text of a word input.
  char* text(int i);
  // A non-word input as a machine word; ErrorCode 9 for anything but a
  // number.
  intptr_t word(int i);

 private:
  int count_ = 0;
  Value values_[16]{};
};
