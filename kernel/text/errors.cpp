// The error road: every failure is raised here and caught where the
// evaluator resumes its catch level.
#include "kernel/text/errors.h"

int16_t lastErrorCode = 0;

void raiseError(int code) {
  lastErrorCode = static_cast<int16_t>(code);
  throw LogoError{code};
}
