// States of the forms that processes add ("waituntil", "lock", "unlock"
// and the start and end of a launched Process). Until
// their code is here each one refuses with "I don't know how to" the word
// being called; whoever implements a state moves its handler out of this
// file.
#include "kernel/eval/machine.h"
#include "kernel/text/errors.h"

namespace {

[[noreturn]] void notYet() { raiseError(ERR_DONT_KNOW_HOW); }

}  // namespace

void stateWaitUntil() { notYet(); }
void stateProcessStart() { notYet(); }
void stateProcessEnd() { notYet(); }
void stateLock() { notYet(); }
void stateUnlock() { notYet(); }
void stateProcessBodyDone() { notYet(); }
void stateLockDone() { notYet(); }
void stateWaitTest() { notYet(); }
void stateWaitRetry() { notYet(); }
void stateUnlockDone() { notYet(); }
