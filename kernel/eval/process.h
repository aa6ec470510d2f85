// The Process record: everything needed to suspend a Logo process between
// two instructions lives here and in its ValueStack, never on the native
// call stack. Also the ring of Processes and the slot table.
#pragma once

#include <cstdint>

#include "kernel/values/value.h"

constexpr int kMaxProcesses = 40;
constexpr int kErrorTextSize = 256;

struct Process {
  Process* next;  // ring of all Processes
  char errorText[kErrorTextSize];
  char coreErrorText[kErrorTextSize];
  int16_t stackTop;   // entries in use; the next push goes here
  int16_t frameBase;  // index just above the newest frame marker
  int16_t signal;     // 0, an ErrorCode after a caught error, 2 stop, 26 continue
  int16_t slot;       // index in processSlots; key of the Process's bindings
  uint32_t pending;   // bits 0-7 inputs to collect, 0x4000 trace, 0x8000 break,
                      // bits 16-31 infix precedence of the pending operator
  int32_t id;
  int32_t wakeTime;
  uint32_t paused;
  Value context;        // (2, procedureKey, objectId)
  Value senderContext;
  Value stack;          // T_LIST whose vector is the ValueStack
  Value instructions;
  Value callWord;
  Value procedure;
  Value startupMessage;
  Value primCaller;
  Value primProcedure;
};

extern Process* currentProcess;
// Address of the current Process's ValueStack vector; refreshed whenever
// the current Process changes, its stack is resized or the arena compacts.
extern Value* stackBase;
extern uint16_t processSlots[kMaxProcesses];

// Re-derives stackBase from the current Process's stack Node.
void refreshStackBase();

// Capacity of the current Process's ValueStack in entries.
int32_t stackCapacity();

// Grows the current ValueStack by 100 entries (a push that finds it full).
void growStackBy100();

// Called at every invocation and before the reader nests: more than 30,000
// entries in use raise "Out of Space"; otherwise keeps 30 entries of room.
void growStack();

// Allocates a zeroed Process record in a free slot, with a 100-entry stack.
// Raises ErrorCode 20 when all 40 slots are taken.
Process* createProcessRecord();

// Builds the first Process (slot 0, id 0), a ring of one, made current.
void createFirstProcess();

// Frees every Process record (start-up rebuilds the kernel from scratch).
void destroyAllProcesses();
