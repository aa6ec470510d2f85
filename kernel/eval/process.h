// The Process record: everything needed to suspend a Logo process between
// two instructions lives here and in its ValueStack, never on the native
// call stack. Also the ring of Processes and the slot table.
#pragma once

#include <cstdint>

#include "kernel/values/arena.h"
#include "kernel/values/value.h"

constexpr int kMaxProcesses = 40;
constexpr int kErrorTextSize = 256;

struct Process {
  Process* next;  // ring of all Processes
  char errorText[kErrorTextSize];
  char coreErrorText[kErrorTextSize];
  int16_t savedTop;   // stackTop while another Process is current (see stackTop())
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
extern uint16_t processSlots[kMaxProcesses];

// The stack register: the current Process's ValueStack is the arena's
// watched vector, and its top (where the next push goes), the end of its
// room and the mark past which an invocation grows it are kept there as
// addresses, which a collector pass that slides the vector moves with it. So a push or a pop is a load, a
// compare and a store, with no read of the Process record and no test
// for a move. The Process's own savedTop holds its top only while it is
// not current: saveStackTop writes it back before another Process becomes
// current, and refreshStackBase takes it up again.
//
// Makes the current Process's stack Node the watched vector, its top the
// Process's savedTop. Whoever makes another Process current calls it
// (after saveStackTop while the old one lives on).
void refreshStackBase();
void saveStackTop();

// Address of the current Process's ValueStack vector.
inline Value* stackBase() { return watchedVector.slots; }

// Entries in use on the current Process's ValueStack; the next push goes
// to that index.
inline int32_t stackTop() { return static_cast<int32_t>(watchedVector.cursor - watchedVector.slots); }
inline void setStackTop(int32_t top) { watchedVector.cursor = watchedVector.slots + top; }

// Capacity of the current Process's ValueStack in entries.
inline int32_t stackCapacity() { return static_cast<int32_t>(watchedVector.limit - watchedVector.slots); }

// Whether fewer than `entries` free entries are left above the top. In
// bytes, so that no address beyond the vector is formed.
inline bool stackRoomBelow(int32_t entries) {
  return reinterpret_cast<intptr_t>(watchedVector.limit) - reinterpret_cast<intptr_t>(watchedVector.cursor) <
         static_cast<intptr_t>(entries) * static_cast<intptr_t>(sizeof(Value));
}

// Grows the current ValueStack by one step of 100 entries (a push that
// finds it full); "Out of Space" instead when that would pass
// kStackCapacityLimit.
void extendStack();

// Called at every invocation and before the reader nests: more than
// kMaxStackEntries (30,000) entries in use raise "Out of Space"; otherwise
// keeps 30 entries of room. Inline, for the invocations: the out-of-line
// part raises or grows.
void growStackFurther();
inline void growStack();

// Allocates a zeroed Process record in a free slot, with a 100-entry stack.
// Raises ErrorCode 20 when all 40 slots are taken.
Process* createProcessRecord();

// Builds the first Process (slot 0, id 0), a ring of one, made current.
void createFirstProcess();

// Frees every Process record (start-up rebuilds the kernel from scratch).
void destroyAllProcesses();

// ---- ValueStack entries ----------------------------------------------
// Raw integer and continuation entries are T_INT with the integer in data;
// frame markers are T_FRAME, T_CATCH and T_MARK with the link (the
// frameBase current when they were pushed) in data.

// The context of the object "sys": (2, 258, 258).
constexpr Value sysContext{T_NUMBER, 258, 258};
constexpr uint32_t kMaxStackEntries = 30000;
// The most entries a ValueStack ever holds: room above the limit checked at
// invocation for the entries pushed while inputs are collected, well below
// what the 16-bit stackTop can count.
constexpr uint32_t kStackCapacityLimit = kMaxStackEntries + 1000;
static_assert(kStackCapacityLimit < 32767, "stackTop and frameBase are 16-bit counts");

// Whether an invocation would grow the stack (or find it too deep) once
// `entries` more lie on it.
inline bool growsAfter(int32_t entries) {
  return reinterpret_cast<intptr_t>(watchedVector.cursor) + static_cast<intptr_t>(entries) * static_cast<intptr_t>(sizeof(Value)) >
         reinterpret_cast<intptr_t>(watchedVector.mark);
}

inline void growStack() {
  if (growsAfter(0)) [[unlikely]]
    growStackFurther();
}

// The entry k places below the top (0 = the top entry). The address is
// valid only until the next allocation.
inline Value* stackEntry(int32_t k) { return watchedVector.cursor - 1 - k; }
// Entry i (from 0, the deepest) of the n entries on top of the stack: the
// inputs an invocation collected. Valid until the next allocation.
inline Value* inputEntry(int32_t n, int32_t i) { return watchedVector.cursor - n + i; }

// The pushes and pops run on every step of the evaluator, so they are
// inline: a push tests the room and goes out of line only to grow. The
// slot address is taken after the growth, which may move the vector.
inline Value* pushSlot() {
  if (watchedVector.cursor >= watchedVector.limit) [[unlikely]]
    extendStack();
  return watchedVector.cursor++;
}
// The top entry, taken off the stack: the caller reads it before anything
// else is pushed.
inline Value* popSlot() { return --watchedVector.cursor; }

// Pushes a counted copy of v (growing the stack when it is full); pops
// the top entry into dst, releasing what dst held.
void pushValueGrowing(const Value* v);
inline void pushValue(const Value* v) {
  if (watchedVector.cursor >= watchedVector.limit) [[unlikely]] {
    pushValueGrowing(v);  // v may lie in a vector the growth moves
    return;
  }
  Value* slot = watchedVector.cursor++;
  *slot = *v;
  retainValue(*slot);
}
inline void popValue(Value* dst) {
  Value* slot = popSlot();
  Value v = *slot;
  slot->type = 0;
  releaseValue(*dst);
  *dst = v;
}
inline void pushInt(int32_t n) { *pushSlot() = Value{T_INT, 0, static_cast<uint32_t>(n)}; }
// An entry that holds no reference may stay behind in its vacated slot:
// nothing reads above the top, and the collector counts only the
// references a slot holds. Raw integers are such entries; anything else
// popped as one is let go as dropTop would.
inline int32_t popInt() {
  Value* slot = popSlot();
  if (isCounted(slot->type)) [[unlikely]] {
    releaseValue(*slot);
    slot->type = T_EMPTY;
  }
  return static_cast<int32_t>(slot->data);
}
// Moves a Value onto the stack: no reference is added, src is cleared.
inline void pushMoved(Value* src) {
  Value* slot = pushSlot();
  *slot = *src;
  *src = Value{0, 0, 0};
}
// Drops the entries above `index`. Releasing only lowers counts and never
// collects, so the vector stays where it is for the whole loop; nor does
// it read the stack, so the new height is stored once. The entries that
// hold no reference stay behind, as popInt leaves them.
inline void dropDownTo(int32_t index) {
  Value* bottom = watchedVector.slots + index;
  Value* slot = watchedVector.cursor;
  if (slot <= bottom) return;
  while (slot != bottom) {
    --slot;
    if (isCounted(slot->type)) {
      releaseValue(*slot);
      slot->type = T_EMPTY;
    }
  }
  watchedVector.cursor = bottom;
}
// Pops the top entry and releases it.
inline void dropTop() {
  Value* slot = popSlot();
  if (isCounted(slot->type)) {
    releaseValue(*slot);
    slot->type = T_EMPTY;
  }
}

// The restore routines named by the T_INT entry under a T_MARK or T_CATCH.
enum RestoreRoutine : int32_t {
  restoreRunState,
  restoreNothing,
  restoreContext,
  restoreContextAndLock,
  restorePrimState,
  restoreLock,
  endDotimes,
  endDolist,
};

// [T_INT routine][marker]; then frameBase := stackTop.
void pushMark(RestoreRoutine routine);
void pushCatch(RestoreRoutine routine);
// Pushes the T_FRAME that closes a procedure frame; frameBase := stackTop.
inline void pushProcedureFrame() {
  Process* p = currentProcess;
  *pushSlot() = Value{T_FRAME, 0, static_cast<uint32_t>(p->frameBase)};
  p->frameBase = static_cast<int16_t>(stackTop());
}
// Pops the newest T_MARK or T_CATCH frame and runs its routine.
void popMark();
// Pops the procedure frame on top, putting back instructions, procedure
// and the old values of every name the frame bound.
void returnFromProcedure();
// Whether the newest frame is a procedure frame: only the body's own
// entries lie above it.
inline bool procedureFrameIsNewest() {
  int32_t base = currentProcess->frameBase;
  return base > 0 && stackBase()[base - 1].type == T_FRAME;
}
// Unwinds to the nearest procedure frame and returns from it, running the
// routines of the restore and catch frames met on the way. Raises
// ErrorCode 12 (before touching the stack) when no procedure frame is open.
void unwindToProcedure();
// Unwinds after a caught error down to the newest catch frame above
// `floor` and runs its routine; gives false when the floor came first.
bool unwindForError(int32_t floor);
// The number of procedure frames on the stack.
int32_t procedureDepth();
// Index just above the nearest procedure frame's T_FRAME; 0 when none.
int32_t procedureFrameTop();

// ---- Procedure frames ------------------------------------------------
// A procedure frame, from the bottom: the old value of each of the n names
// it bound, the n names, [T_INT n], the caller's saved instructions and
// procedure, and the T_FRAME marker. Below the old values lie the caller's
// own entries (its saved pending, a T_INT, when it waits for an output).
// A view names the entries of one frame by the index of its T_FRAME; the
// addresses it gives are valid only until the next allocation.
struct ProcedureFrame {
  int32_t marker;  // index of the T_FRAME

  Value* entry(int32_t index) const { return &stackBase()[index]; }
  int32_t countIndex() const { return marker - 3; }
  int32_t inputCount() const { return static_cast<int32_t>(entry(countIndex())->data); }
  Value* savedInstructions() const { return entry(marker - 2); }
  Value* savedProcedure() const { return entry(marker - 1); }
  // Where the k-th bound name and its old value lie, for a count of n.
  int32_t nameIndex(int32_t k, int32_t n) const { return countIndex() - n + k; }
  int32_t oldValueIndex(int32_t k, int32_t n) const { return countIndex() - 2 * n + k; }
  Value* boundName(int32_t k) const { return entry(nameIndex(k, inputCount())); }
  Value* oldValue(int32_t k) const { return entry(oldValueIndex(k, inputCount())); }
  // The index of the entry just below the frame.
  int32_t belowIndex(int32_t n) const { return oldValueIndex(0, n) - 1; }
};

// The view of the frame whose T_FRAME lies just below index `top`.
inline ProcedureFrame frameBelow(int32_t top) { return ProcedureFrame{top - 1}; }
