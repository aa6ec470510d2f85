// Process records, the ring, the slot table, the ValueStack's pushes and
// pops, and what the text layer sees of the current Process.
#include "kernel/eval/process.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel/eval/procedures.h"
#include "kernel/guards.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/text/process_view.h"
#include "kernel/values/arena.h"

Process* currentProcess = nullptr;
uint16_t processSlots[kMaxProcesses];

constexpr int32_t kStackStep = 100;

namespace {

// The stack register over the current Process's stack vector, its top at
// the given height. An invocation grows the stack (or finds it too deep)
// once the top is past the mark: fewer than 30 entries of room, or more
// than kMaxStackEntries in use.
void watchStack(int32_t top) {
  uint32_t node = currentProcess->stack.data;
  Value* slots = nodeSlots(node);
  int32_t capacity = nodeTable[node].length;
  int32_t mark = std::min(capacity - 30, static_cast<int32_t>(kMaxStackEntries));
  watchedVector = WatchedVector{node, slots, slots + top, slots + capacity, slots + mark};
}

}  // namespace

void refreshStackBase() {
  if (currentProcess != nullptr && currentProcess->stack.type == T_LIST) watchStack(currentProcess->savedTop);
}

void saveStackTop() {
  if (currentProcess != nullptr) currentProcess->savedTop = static_cast<int16_t>(stackTop());
}

// Every push that finds the stack full comes here, so this one test bounds
// the stack however it grows: between two invocations (inputs being
// collected) as well as at them. The bound keeps stackTop and frameBase
// within their 16 bits; the pushes that do not grow pay nothing for it.
void extendStack() {
  if (stackCapacity() + kStackStep > static_cast<int32_t>(kStackCapacityLimit)) raiseError(ERR_OUT_OF_SPACE);
  int32_t top = stackTop();
  resizeVector(currentProcess->stack.data, stackCapacity() + kStackStep);
  watchStack(top);
}

void growStackFurther() {
  if (stackTop() > static_cast<int32_t>(kMaxStackEntries)) raiseError(ERR_OUT_OF_SPACE);
  if (stackTop() + 30 > stackCapacity()) extendStack();
}

// The reference is added once the stack has grown: should growing raise
// "Out of Space", nothing has been taken. The copy stays good meanwhile,
// since v's holder keeps its own reference while the growth moves it.
void pushValueGrowing(const Value* v) {
  Value saved = *v;  // v may lie in a vector the growth moves
  extendStack();
  retainValue(saved);
  *watchedVector.cursor++ = saved;
}

Process* createProcessRecord() {
  int slot = 0;
  while (slot < kMaxProcesses && processSlots[slot] != 0) ++slot;
  if (slot == kMaxProcesses) raiseError(ERR_NO_NEW_PROCESS);
  Process* p = static_cast<Process*>(std::calloc(1, sizeof(Process)));
  if (p == nullptr) raiseError(ERR_OUT_OF_SPACE);
  Value stack{0, 0, 0};
  Undo freeRecord([p] { std::free(p); });
  newList(&stack, kStackStep, T_LIST);
  freeRecord.dismiss();
  processSlots[slot] = 255;
  p->slot = static_cast<int16_t>(slot);
  p->id = kernelParams.nextProcessId++;
  p->stack = stack;
  return p;
}

void createFirstProcess() {
  Process* p = createProcessRecord();
  p->next = p;
  p->context = Value{T_NUMBER, PROP_PRIMITIVE, PROP_PRIMITIVE};
  p->senderContext = p->context;
  currentProcess = p;
  refreshStackBase();
}

void destroyAllProcesses() {
  // The value store is rebuilt after this, so the records' references are
  // simply dropped with the arena.
  if (currentProcess != nullptr) {
    Process* p = currentProcess->next;
    while (p != currentProcess) {
      Process* following = p->next;
      std::free(p);
      p = following;
    }
    std::free(currentProcess);
  }
  currentProcess = nullptr;
  watchedVector = WatchedVector{0, nullptr, nullptr, nullptr, nullptr};
  std::memset(processSlots, 0, sizeof processSlots);
}

// ---- Raw entries -------------------------------------------------------

namespace {

void pushEntry(uint32_t type, uint32_t data) { *pushSlot() = Value{type, 0, data}; }

// The data of the entry just below index, which must be above 0.
uint32_t dataBelow(int32_t index) { return stackBase()[index - 1].data; }
uint32_t typeBelow(int32_t index) { return stackBase()[index - 1].type; }

void popLock() { kernelParams.lockFlag = popInt(); }

// The loop variable's name is on top, its old value below it: the old
// value goes back into the name's binding cell.
void restoreLoopVariable() {
  Value name{0, 0, 0};
  popValue(&name);
  Value* cell = bindingCell(&name);
  Value old{0, 0, 0};
  popValue(&old);
  releaseValue(*cell);
  *cell = old;
}

void runRoutine(int32_t routine) {
  Process* p = currentProcess;
  switch (routine) {
    case restoreRunState:
      popValue(&p->context);
      p->pending = static_cast<uint32_t>(popInt());
      popValue(&p->procedure);
      popValue(&p->callWord);
      popValue(&p->instructions);
      return;
    case restoreNothing:
      return;
    case restoreContext:
      popValue(&p->senderContext);
      popValue(&p->context);
      return;
    case restoreContextAndLock:
      popValue(&p->senderContext);
      popValue(&p->context);
      popLock();
      return;
    case restorePrimState:
      popValue(&p->primCaller);
      popValue(&p->primProcedure);
      popValue(&p->senderContext);
      popValue(&p->context);
      popLock();
      return;
    case restoreLock:
      popLock();
      return;
    case endDotimes:
      dropTop();  // counter
      dropTop();  // limit
      restoreLoopVariable();
      popValue(&p->instructions);
      dropTop();  // body
      return;
    case endDolist:
      dropTop();  // remaining list
      restoreLoopVariable();
      popValue(&p->instructions);
      dropTop();  // body
      return;
    default:
      return;
  }
}

void pushFrame(uint32_t marker, RestoreRoutine routine) {
  pushEntry(T_INT, static_cast<uint32_t>(routine));
  pushEntry(marker, static_cast<uint32_t>(currentProcess->frameBase));
  currentProcess->frameBase = static_cast<int16_t>(stackTop());
}

// The whole frame on top taken apart; the first name it bound is left in
// reg_second, as the unwinding of an error has always found it. A name
// that went back through reg_second has left its slot empty.
void takeFrameApart() {
  int32_t n = takeFrameHeadApart();
  Value* names = watchedVector.cursor - n;
  restoreBoundNames(names, names - n, n);
  if (n > 0 && names[0].type != T_EMPTY) moveValue(&names[0], &reg_second);
  watchedVector.cursor -= 2 * n;
}

}  // namespace

// ---- Frames ------------------------------------------------------------

void pushMark(RestoreRoutine routine) { pushFrame(T_MARK, routine); }
void pushCatch(RestoreRoutine routine) { pushFrame(T_CATCH, routine); }

void popMark() {
  Value* marker = popSlot();
  currentProcess->frameBase = static_cast<int16_t>(marker->data);
  *marker = Value{0, 0, 0};
  runRoutine(popInt());
}

void returnFromProcedure() { takeFrameApart(); }

int32_t procedureFrameTop() {
  int32_t index = currentProcess->frameBase;
  while (index > 0 && typeBelow(index) != T_FRAME) index = static_cast<int32_t>(dataBelow(index));
  return index;
}

int32_t procedureDepth() {
  int32_t depth = 0;
  for (int32_t index = currentProcess->frameBase; index > 0; index = static_cast<int32_t>(dataBelow(index)))
    if (typeBelow(index) == T_FRAME) ++depth;
  return depth;
}

void unwindToProcedure() {
  Process* p = currentProcess;
  // Most often the procedure frame is the newest frame: only the body's
  // own entries lie above it.
  if (p->frameBase > 0 && typeBelow(p->frameBase) == T_FRAME) [[likely]] {
    dropDownTo(p->frameBase);
    takeFrameApart();
    return;
  }
  if (procedureFrameTop() == 0) raiseError(ERR_ONLY_IN_PROC);
  for (;;) {
    if (stackTop() > 0 && typeBelow(stackTop()) == T_FRAME) {
      returnFromProcedure();
      return;
    }
    dropDownTo(p->frameBase);
    uint32_t below = stackTop() > 0 ? typeBelow(stackTop()) : T_EMPTY;
    if (below == T_CATCH || below == T_MARK)
      popMark();
    else if (below != T_FRAME && stackTop() > 0)
      dropTop();  // a marker chain out of step: never expected, but progress
  }
}

bool unwindForError(int32_t floor) {
  Process* p = currentProcess;
  while (stackTop() > floor) {
    uint32_t below = typeBelow(stackTop());
    if (below == T_CATCH) {
      popMark();
      return true;
    }
    int32_t target = p->frameBase > floor ? p->frameBase : floor;
    if (stackTop() > target) {
      dropDownTo(target);
      continue;
    }
    if (below == T_FRAME)
      returnFromProcedure();
    else if (below == T_MARK)
      popMark();
    else
      dropTop();  // a marker chain out of step: never expected, but progress
  }
  return false;
}

// ---- What the text layer sees (kernel/text/process_view.h) -----------

bool currentErrorSite(ErrorSite* site) {
  Process* p = currentProcess;
  if (p == nullptr) return false;
  *site = ErrorSite{p->errorText, p->coreErrorText, &p->callWord, &p->procedure,
                    &p->primProcedure, &p->primCaller, static_cast<int32_t>(contextObject(p->context)),
                    p->id == 0};
  return true;
}

void pushNesting(const Value* v) {
  growStack();
  pushValue(v);
}

void popNesting(Value* dst) { popValue(dst); }
