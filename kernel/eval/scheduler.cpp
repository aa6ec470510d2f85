// Scheduling of the cooperative Processes: the switch point that hands the
// next ready Process its turn, and the start of a new Process in the ring.
// The states a launched Process runs through are in process_states.cpp.
#include "kernel/eval/scheduler.h"

#include <cstdlib>

#include "kernel/eval/machine.h"
#include "kernel/guards.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/arena.h"
#include "kernel/values/kernel_params.h"

namespace {

// Ticks wrap: a time is reached when the signed difference is not negative.
bool tickReached(int32_t time) {
  return static_cast<int32_t>(static_cast<uint32_t>(tickNow()) - static_cast<uint32_t>(time)) >= 0;
}

bool processReady(const Process* p) {
  return p->paused == 0 && (p->signal == ERR_STOP || tickReached(p->wakeTime));
}

// A record that never joined the ring goes back whole.
void discardRecord(Process* q) {
  removeKey(q->slot);
  processSlots[q->slot] = 0;
  clearValue(&q->stack);
  clearValue(&q->startupMessage);
  std::free(q);
}

// A new record in the given context. Ticks wrap and compare by their
// difference, so a zero wake time is not "long past": the new Process is
// due now. The launching first Process is refreshed as well, since its
// wake time is set only when the scheduler hands it a turn.
Process* newProcess(const Value& context, const Value& sender) {
  Process* q = createProcessRecord();
  q->context = context;
  q->senderContext = sender;
  q->wakeTime = tickNow();
  if (currentProcess->id == 0) currentProcess->wakeTime = tickNow();
  return q;
}

// The list in reg_result becomes the new stack's first entry, the start
// state its second; the Process runs right after the current one.
void seedAndLink(Process* q) {
  Value* entries = nodeSlots(q->stack.data);
  entries[0] = reg_result;
  reg_result = Value{0, 0, 0};
  entries[1] = Value{T_INT, 0, static_cast<uint32_t>(S_ProcessStart)};
  q->stackTop = 2;
  q->next = currentProcess->next;
  currentProcess->next = q;
  setValue(T_NOTHING, 0, 0, &reg_result);
}

}  // namespace

void switchPoint() {
  if (kernelParams.lockFlag == 0 && kernelParams.schedulerHeld == 0) {
    Process* p = currentProcess->next;
    while (!processReady(p)) {  // the first Process is never paused
      takeInterrupt();
      p = p->next;
    }
    currentProcess = p;
    refreshStackBase();
    // A Process given its turn is ready now; a fresh time also keeps the
    // first one's wake time from going stale as the tick wraps.
    // The sum wraps as the tick does.
    uint32_t delay = p->id != 0 ? static_cast<uint32_t>(kernelParams.turnDelay) : 0;
    p->wakeTime = static_cast<int32_t>(static_cast<uint32_t>(tickNow()) + delay);
  }
  nextInstruction();
}

Process* startProcess(const Value& context, const Value& sender, bool ownBindings) {
  Process* q = newProcess(context, sender);
  if (ownBindings) {
    Undo discard([q] { discardRecord(q); });
    copyObjectProperties(currentProcess->slot, q->slot);
    discard.dismiss();
  }
  seedAndLink(q);
  return q;
}
