// Scheduling of the cooperative Processes: the switch point that hands the
// next ready Process its turn, and the start of a new Process in the ring.
// The states a launched Process runs through are in process_states.cpp.
#include "kernel/eval/scheduler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/machine.h"
#include "kernel/guards.h"
#include "kernel/hooks.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/values/arena.h"
#include "kernel/values/kernel_params.h"

// A fair round passes the first Process over at most 39 times; a ring
// that grows ahead of it (each launched Process starting the next one and
// ending) passes it for ever.
uint32_t turnsSinceFirst = 0;

namespace {

// Ticks wrap: a time is reached when the signed difference is not negative.
bool tickReached(int32_t time) {
  return static_cast<int32_t>(static_cast<uint32_t>(tickNow()) - static_cast<uint32_t>(time)) >= 0;
}

bool processReady(const Process* p) {
  return p->paused == 0 && (p->signal == ERR_STOP || tickReached(p->wakeTime));
}

// Milliseconds until the earliest wake time of a Process that is not
// paused, at least 1 (the first Process is never paused).
int32_t msUntilEarliestWake() {
  int32_t soonest = INT32_MAX;
  Process* p = currentProcess;
  do {
    int32_t ahead = static_cast<int32_t>(static_cast<uint32_t>(p->wakeTime) - static_cast<uint32_t>(tickNow()));
    if (p->paused == 0) soonest = std::min(soonest, ahead);
    p = p->next;
  } while (p != currentProcess);
  return std::max(soonest, 1);
}

// The candidates in ring order after the current Process, the current one
// last. When a whole round finds none ready, the kernel sleeps until the
// earliest wake time (or an interrupt) and takes the round again, so the
// order is the one of re-reading the tick, without the spinning.
Process* nextReadyProcess() {
  for (;;) {
    Process* p = currentProcess->next;
    do {
      if (processReady(p)) return p;
      takeInterrupt();
      p = p->next;
    } while (p != currentProcess->next);
    if (kernelHooks.idle != nullptr) kernelHooks.idle(msUntilEarliestWake());
  }
}

constexpr uint32_t kStarvedTurns = 10000;

Process* firstProcess() {
  Process* p = currentProcess;
  while (p->id != 0) p = p->next;
  return p;
}

// A launched Process that keeps its turn without ever coming to a switch
// (a loop with an empty body has no instruction to switch after). Its wake
// time was set from the tick when its turn began.
constexpr int32_t kStarvedMs = 10000;

bool turnHeldTooLong() {
  const Process* p = currentProcess;
  if (p->id == 0 || kernelParams.lockFlag != 0 || kernelParams.schedulerHeld != 0) return false;
  uint32_t began = static_cast<uint32_t>(p->wakeTime) - static_cast<uint32_t>(kernelParams.turnDelay);
  return static_cast<int32_t>(static_cast<uint32_t>(tickNow()) - began) > kStarvedMs;
}

// Starved: passed over for kStarvedTurns while ready at both ends of the
// stretch, or kept from a turn by one Process for kStarvedMs. A first
// Process that was still waiting starts the count again.
bool firstProcessStarved() {
  if (turnsSinceFirst < kStarvedTurns && !turnHeldTooLong()) return false;
  if (!processReady(firstProcess())) {
    turnsSinceFirst = 0;
    return false;
  }
  return turnsSinceFirst >= 2 * kStarvedTurns || turnHeldTooLong();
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
  q->savedTop = 2;
  q->next = currentProcess->next;
  currentProcess->next = q;
  setValue(T_NOTHING, 0, 0, &reg_result);
}

}  // namespace

// The next ready Process in the ring, or the current one after a wait,
// takes its turn.
void takeRound() {
  Process* p = currentProcess;
  if (p->next != p || !processReady(p)) p = nextReadyProcess();
  turnsSinceFirst = p->id == 0 ? 0 : turnsSinceFirst + 1;
  if (p != currentProcess) {
    saveStackTop();
    currentProcess = p;
    refreshStackBase();
  }
  // A Process given its turn is ready now; a fresh time also keeps the
  // first one's wake time from going stale as the tick wraps.
  // The sum wraps as the tick does.
  uint32_t delay = p->id != 0 ? static_cast<uint32_t>(kernelParams.turnDelay) : 0;
  p->wakeTime = static_cast<int32_t>(static_cast<uint32_t>(tickNow()) + delay);
}

void switchPoint() {
  giveTurn();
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

void watchLostConsole(int32_t request) {
  if (request == kConsoleGone || (request == kConsoleInputEnded && firstProcessStarved())) endForLostConsole();
}
