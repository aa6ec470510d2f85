// Process records, the ring, the slot table and the ValueStack's pushes
// and pops.
#include "kernel/eval/process.h"

#include <cstdlib>
#include <cstring>

#include "kernel/symbols/properties.h"
#include "kernel/text/errors.h"
#include "kernel/values/arena.h"

Process* currentProcess = nullptr;
Value* stackBase = nullptr;
uint16_t processSlots[kMaxProcesses];

constexpr int32_t kStackStep = 100;

void refreshStackBase() {
  if (currentProcess != nullptr && currentProcess->stack.type == T_LIST)
    stackBase = nodeSlots(currentProcess->stack.data);
}

int32_t stackCapacity() { return nodeTable[currentProcess->stack.data].length; }

void growStackBy100() {
  resizeVector(currentProcess->stack.data, stackCapacity() + kStackStep);
  refreshStackBase();
}

void growStack() {
  if (currentProcess->stackTop > 30000) raiseError(ERR_OUT_OF_SPACE);
  if (currentProcess->stackTop + 30 > stackCapacity()) growStackBy100();
}

void pushValue(const Value* v) {
  if (currentProcess->stackTop >= stackCapacity()) {
    Value saved = *v;  // v may lie in a vector the growth moves
    retainValue(saved);
    growStackBy100();
    stackBase[currentProcess->stackTop++] = saved;
    return;
  }
  Value* slot = &stackBase[currentProcess->stackTop++];
  *slot = *v;
  retainValue(*slot);
}

void popValue(Value* dst) {
  Value* slot = &stackBase[--currentProcess->stackTop];
  Value v = *slot;
  slot->type = 0;
  releaseValue(*dst);
  *dst = v;
}

Process* createProcessRecord() {
  int slot = 0;
  while (slot < kMaxProcesses && processSlots[slot] != 0) ++slot;
  if (slot == kMaxProcesses) raiseError(ERR_NO_NEW_PROCESS);
  Process* p = static_cast<Process*>(std::calloc(1, sizeof(Process)));
  if (p == nullptr) raiseError(ERR_OUT_OF_SPACE);
  Value stack{0, 0, 0};
  try {
    newList(&stack, kStackStep, T_LIST);
  } catch (...) {
    std::free(p);
    throw;
  }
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
  stackBase = nullptr;
  std::memset(processSlots, 0, sizeof processSlots);
}
