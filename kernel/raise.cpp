// The raisers: the message is composed by the text layer's composer, and
// this file holds the only throw of the kernel.
#include "kernel/raise.h"

namespace {

ErrorComposer errorComposer = nullptr;

[[noreturn]] void composeAndThrow(int code, const Value* offending) {
  if (errorComposer != nullptr) code = errorComposer(code, offending);
  transferError(code);
}

}  // namespace

void installErrorComposer(ErrorComposer composer) { errorComposer = composer; }

void transferError(int code) { throw LogoError{code}; }

void raiseError(int code) { composeAndThrow(code, nullptr); }

void raiseErrorWith(ErrorCode code, const Value* offending) { composeAndThrow(code, offending); }
