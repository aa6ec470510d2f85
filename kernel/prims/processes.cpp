// The process primitives: starting Processes ("launch", "pask"), reaching
// them by number, holding the scheduler, and "#". Starting and switching
// Processes is the scheduler's (kernel/eval/scheduler.cpp).
#include <iterator>

#include "kernel/eval/procedures.h"
#include "kernel/eval/scheduler.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/lists.h"
#include "kernel/raise.h"
#include "kernel/values/kernel_params.h"

namespace {

// "launch" list: runs in the current object with copies of the current
// Process's own bindings.
void primLaunch() {
  popInstructionList(&reg_result);
  Process* p = currentProcess;
  startProcess(p->context, p->senderContext, true);
}

// "pask" object list message
void primPask() {
  popValue(&reg_cond);
  popInstructionList(&reg_result);
  popBinding(&reg_second);
  Process* q = startProcess(reg_second, reg_second, false);
  moveValue(&reg_cond, &q->startupMessage);
}

// The Process with the popped number, searched from the current one's
// successor round to the current one; nullptr for 0 and for a number no
// Process has.
Process* popProcessOrNone() {
  int32_t n = popInteger();
  Process* p = currentProcess->next;
  while (p->id != n && p != currentProcess) p = p->next;
  return n != 0 && p->id == n ? p : nullptr;
}

// "pwho"
void primPwho() { setNumber(currentProcess->id, &reg_result); }

// "pause#" number
void primPause() {
  if (Process* p = popProcessOrNone()) p->paused = 1;
  outputNothing();
}

// "resume#" number
void primResume() {
  if (Process* p = popProcessOrNone()) p->paused = 0;
  outputNothing();
}

// "paused?" number
void primPausedp() {
  Process* p = popProcessOrNone();
  outputBoolean(p != nullptr && p->paused != 0);
}

// "pstop#" number: the Process stops at its next instruction outside a
// "lock".
void primPstop() {
  if (Process* p = popProcessOrNone()) p->signal = ERR_STOP;
  outputNothing();
}

// "startup-message"
void primStartupMessage() { copyValue(&currentProcess->startupMessage, &reg_result); }

// "ppause"
void primPpause() {
  kernelParams.schedulerHeld = 1;
  outputNothing();
}

// "pcontinue"
void primPcontinue() {
  kernelParams.schedulerHeld = 0;
  outputNothing();
}

// "availprocess?" number
void primAvailprocessp() {
  double n = popNumber();
  int32_t freeSlots = 0;
  for (uint16_t mark : processSlots)
    if (mark == 0) ++freeSlots;
  outputBoolean(n < freeSlots);
}

// "#" list: each item a number or a word whose variable holds one.
void primSumOfItems() {
  popList(&reg_cond);
  Value cursor = reg_cond;  // reg_cond keeps the list alive
  double sum = 0;
  HeldValue item;
  while (itemsLeft(&cursor) > 0) {
    nextElement(&cursor, &item.v);
    if (item.v.type == T_WORD) {
      HeldValue name;
      moveValue(&item.v, &name.v);
      readVariable(&name.v, &item.v);
      if (item.v.type == T_NOTHING) raiseErrorWith(ERR_HAS_NO_VALUE_RESULT, &name.v);
    }
    if (item.v.type != T_NUMBER) raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, &item.v);
    sum += numberOf(item.v);
  }
  setNumber(sum, &reg_result);
}

const PrimitiveRow kRows[] = {
    {"launch", 1, PK_ORDINARY, primLaunch, nullptr, 0},
    {"pask", 3, PK_ORDINARY, primPask, nullptr, 0},
    {"pwho", 0, PK_ORDINARY, primPwho, nullptr, 0},
    {"pause#", 1, PK_ORDINARY, primPause, nullptr, 0},
    {"resume#", 1, PK_ORDINARY, primResume, nullptr, 0},
    {"paused?", 1, PK_ORDINARY, primPausedp, nullptr, 0},
    {"pstop#", 1, PK_ORDINARY, primPstop, nullptr, 0},
    {"startup-message", 0, PK_ORDINARY, primStartupMessage, nullptr, 0},
    {"ppause", 0, PK_ORDINARY, primPpause, nullptr, 0},
    {"pcontinue", 0, PK_ORDINARY, primPcontinue, nullptr, 0},
    {"#", 1, PK_ORDINARY, primSumOfItems, nullptr, 0},
    {"availprocess?", 1, PK_ORDINARY, primAvailprocessp, nullptr, 0},
};

}  // namespace

const PrimitiveTable processPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
