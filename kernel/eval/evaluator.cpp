// The evaluation loop: the catch levels of evaluate, dispatch on state
// numbers, the token states, input collection, invocation of primitives,
// infix operators and parentheses.
#include "kernel/eval/evaluator.h"

#include <cstring>
#include <new>

#include "kernel/eval/machine.h"
#include "kernel/eval/procedures.h"
#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/hooks.h"
#include "kernel/prims/arith.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/registry.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/items.h"

EvaluatorState evaluator{S_Boot, nullptr};
std::atomic<int32_t> interruptRequest{0};
#if LOGO_FUZZ
int64_t fuzzStepsLeft = -1;
#endif

namespace {

constexpr int32_t kCatchLevels = 30;

using StateHandler = void (*)();

constexpr StateHandler kStateHandlers[kStateCount] = {
#define LOGO_STATE_HANDLER(number, label, handler) handler,
    LOGO_STATES(LOGO_STATE_HANDLER)
#undef LOGO_STATE_HANDLER
};

constexpr int32_t kStateNumbers[kStateCount] = {
#define LOGO_STATE_NUMBER(number, label, handler) number,
    LOGO_STATES(LOGO_STATE_NUMBER)
#undef LOGO_STATE_NUMBER
};

constexpr bool statesInOrder() {
  for (int32_t i = 0; i < kStateCount; ++i)
    if (kStateNumbers[i] != i) return false;
  return true;
}
static_assert(statesInOrder(), "the state list runs 0 to 86 in order");

// What one evaluate level needs beyond the Process: whether its entry has
// finished, and for a native re-entry the Process that entered it and the
// stack height below which its unwinding must not go (the interrupted
// native call lies there).
struct Level {
  bool leaving;
  bool reentry;
  Process* owner;
  int32_t floor;
};
Level level{false, false, nullptr, 0};
// An error that ended a callback, waiting for its native call to return.
int32_t pendingReentryError = 0;

int32_t tokenState(uint32_t type) { return type <= T_DOTLIST ? static_cast<int32_t>(type) : S_Unused9; }

// No catch frame above the floor. A native re-entry ends, its error left
// for the native call to raise once it returns; at level 0 the error came
// between prompt lines, where it counts as one of the prompt loop.
void errorWithoutCatch() {
  Process* p = currentProcess;
  if (level.reentry && p == level.owner) {
    if (pendingReentryError == 0) pendingReentryError = p->signal;
    setValue(T_NOTHING, 0, 0, &reg_result);
    level.leaving = true;
    return;
  }
  evaluator.evalState = S_TopPrompt;
}

// A refused entry (too deeply nested) composes its error without running.
void refuseEntry() {
  int code = composeError(ERR_OUT_OF_SPACE, nullptr);
  if (pendingReentryError == 0) pendingReentryError = code;
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// An error is taken up at the top of the next pass, inside the try: an
// error raised while unwinding is then caught like any other.
void runLevel() {
  int32_t caught = -1;
  for (;;) {
    try {
      if (caught >= 0) {
        currentProcess->signal = static_cast<int16_t>(caught);
        caught = -1;
        resumeError();
      }
      while (!level.leaving) {
#if LOGO_FUZZ
        spendFuzzStep();
#endif
        if (static_cast<uint32_t>(evaluator.evalState) >= static_cast<uint32_t>(kStateCount)) evaluator.evalState = S_Unused46;
        kStateHandlers[evaluator.evalState]();
      }
      return;
    } catch (const LogoError& e) {
      caught = e.code;
    } catch (const std::bad_alloc&) {
      // The C++ heap failed somewhere below (a host buffer, a record): an
      // error of the running line like any other.
      caught = composeError(ERR_OUT_OF_SPACE, nullptr);
    }
  }
}

Value* instructionAtCursor() {
  Value* list = &currentProcess->instructions;
  return listItem(list, list->aux);
}

bool isCloseParen(const Value* v) {
  return v->type == T_WORD && foldedId(symbolOf(*v)) == foldedId(specialWords[SW_CLOSE_PAREN]);
}

void skipElement() {
  Value skipped{0, 0, 0};
  nextElement(&currentProcess->instructions, &skipped);
  clearValue(&skipped);
}

// True at the end of the list, or at a ")" (consumed).
bool atCloseParen() {
  if (listExhausted(&currentProcess->instructions)) return true;
  if (!isCloseParen(instructionAtCursor())) return false;
  skipElement();
  return true;
}

// A word without a definition: an object's name acts as "ask"; a word
// that spells another token (a number, say) evaluates as that token. The
// name acts as "ask" only when it collected its one input: in a clone of
// an object with its own namespace the count lookup never reaches the
// object names, and nothing lies on the stack to be taken as the list.
void wordWithoutDefinition() {
  Process* p = currentProcess;
  Value object{0, 0, 0};
  getProperty(&p->callWord, &object, PROP_OBJECT);
  if (object.type == T_OBJECT && (contextObject(p->context) & OWN_NAMESPACE) == 0 &&
      (inputCount(&p->callWord) & 0xFF) == 1) {
    popValue(&reg_result);
    pushValue(&p->callWord);
    pushMoved(&reg_result);
    evaluator.evalState = S_Ask;
    return;
  }
  clearValue(&object);
  readToken(valueText(&p->callWord));
  if (reg_scratch.type == T_WORD || reg_scratch.type == T_STRING) raiseError(ERR_DONT_KNOW_HOW);
  moveValue(&reg_scratch, &reg_result);
  p->pending = static_cast<uint32_t>(popInt());
  popValue(&p->callWord);
  evaluator.evalState = tokenState(reg_result.type);
}

void callNativeBinding() {
  if (kernelHooks.callNative == nullptr) raiseError(ERR_DONT_KNOW_HOW);
  Value binding = reg_result;
  int64_t result = kernelHooks.callNative(&binding);
  raisePendingReentryError();
  setNumber(static_cast<double>(result), &reg_result);
}

[[gnu::always_inline]] inline void callHandler(uint32_t index) {
  PrimitiveHandler handler = primitiveHandlerAt(index);
  if (handler == nullptr) raiseError(ERR_DONT_KNOW_HOW);
  setValue(T_NOTHING, 0, 0, &reg_result);  // a handler that sets nothing outputs nothing
  handler();
}

[[gnu::always_inline]] inline void callNaryHandler(uint32_t index, int32_t count) {
  NaryHandler handler = naryHandlerAt(index);
  if (handler == nullptr) raiseError(ERR_DONT_KNOW_HOW);
  setValue(T_NOTHING, 0, 0, &reg_result);
  handler(count);
}

void naryNextInput() {
  ++currentProcess->pending;
  pushState(S_NaryInput);
  evalNext();
}

// The entry of an infix operator that binds at the pending level and
// follows the value just made; 0 when there is none.
inline int16_t infixOperatorEntry() {
  Process* p = currentProcess;
  if ((contextObject(p->context) & OWN_NAMESPACE) == 0) [[likely]]
    return 0;
  if (listExhausted(&p->instructions)) return 0;
  const Value* next = instructionAtCursor();
  if (next->type != T_WORD) return 0;
  int16_t e = findEntry(next, storedKey(static_cast<int32_t>(contextObject(p->context))));
  if (e == 0) return 0;
  int16_t precedence = static_cast<int16_t>(entryValue(e)->aux);
  int16_t levelNow = static_cast<int16_t>(p->pending >> 16);
  return precedence < levelNow ? e : 0;
}

// The right input of an infix operator that follows the value just made.
bool takeInfixOperator() {
  Process* p = currentProcess;
  int16_t e = infixOperatorEntry();
  if (e == 0) return false;
  int16_t precedence = static_cast<int16_t>(entryValue(e)->aux);
  pushMoved(&p->callWord);
  pushInt(static_cast<int32_t>(p->pending));
  pushMoved(&reg_result);
  nextElement(&p->instructions, &p->callWord);
  p->pending = static_cast<uint32_t>(static_cast<uint16_t>(precedence)) << 16 | 1u;
  return true;
}

// The name of a dotted list, which must name a variable by a word.
void dotListVariable(Value* dst) {
  if (reg_second.type != T_WORD && reg_second.type != T_QUOTED && reg_second.type != T_DOTS) {
    clearValue(dst);
    return;
  }
  readVariable(&reg_second, dst);
}

}  // namespace

// ---- Levels -------------------------------------------------------------

namespace {

// Puts back the enclosing level's record and state when a level ends,
// however it ends.
struct LevelScope {
  Level outer;
  int32_t outerState;
  explicit LevelScope(bool reentry) : outer(level), outerState(evaluator.evalState) {
    ++printTable.CatchLevel;
    level = Level{false, reentry, currentProcess, reentry ? stackTop() : 0};
  }
  ~LevelScope() {
    --printTable.CatchLevel;
    level = outer;
    evaluator.evalState = outerState;
  }
  LevelScope(const LevelScope&) = delete;
  LevelScope& operator=(const LevelScope&) = delete;
};

}  // namespace

static_assert(int32_t{EVAL_BOOT} == S_Boot && int32_t{EVAL_LIST} == S_EvalListEntry &&
                  int32_t{EVAL_CALLBACK} == S_CallbackEntry,
              "the entries of evaluate are its entry states");

void evaluate(EvalEntry entry) {
  bool reentry = entry != EVAL_BOOT;
  if (reentry && printTable.CatchLevel + 1 >= kCatchLevels) {
    refuseEntry();
    return;
  }
  LevelScope scope(reentry);
  currentProcess->signal = 0;
  evaluator.evalState = entry;
  runLevel();
}

void leaveEvaluate() { level.leaving = true; }

void resumeError() {
  Process* p = currentProcess;
  int32_t floor = level.reentry && p == level.owner ? level.floor : 0;
  if (unwindForError(floor)) {
    popState();
    return;
  }
  errorWithoutCatch();
}

void raisePendingReentryError() {
  if (pendingReentryError == 0) return;
  int32_t code = pendingReentryError;
  pendingReentryError = 0;
  transferError(code);  // its texts were composed inside the callback
}

// ---- Transitions --------------------------------------------------------

bool signalIsError(int32_t signal) { return signal != 0 && signal != ERR_CONTINUE; }

bool takeInterrupt() {
  int32_t request = interruptRequest.load(std::memory_order_relaxed);
  if (request == 0) return false;
  if (request != kInterruptStop) {
    watchLostConsole(request);
    return false;
  }
  interruptRequest.store(0, std::memory_order_relaxed);
  Process* p = currentProcess;
  do {
    p->signal = ERR_STOP;
    p = p->next;
  } while (p != currentProcess);
  return true;
}

void evalNext() {
  Process* p = currentProcess;
  if (kernelParams.lockFlag == 0 && p->signal == ERR_STOP) raiseError(ERR_STOP);
  takeToken(&p->instructions, &reg_result);
  evaluator.evalState = tokenState(reg_result.type);
}

namespace {
// A launched Process at its first turn holds only its seed: the catch
// frame that ends it comes with S_ProcessStart. "Stopped." raised before
// that would find no frame and hand the Process the prompt.
bool atProcessSeed() {
  if (stackTop() == 0 || currentProcess->instructions.type == T_LIST) return false;
  const Value* top = stackEntry(0);
  return top->type == T_INT && static_cast<int32_t>(top->data) == S_ProcessStart;
}

inline void stopOnInterrupt() {
  if (takeInterrupt() && kernelParams.lockFlag == 0 && !atProcessSeed()) raiseError(ERR_STOP);
}

// Whether nextInstruction runs inside a native call, and whether it may
// take one more state in place (defined with the native road below).
bool insideNativeCall();
bool stepInPlace();
}  // namespace

// The switch point comes through here after every instruction, and so does
// every pass of a loop with an empty body, which no other check sees. At a
// seed the stop mark is enough: its first instruction raises.
//
// Outside any native call, the states that follow a primitive command
// most often are taken here in a loop rather than through the dispatch:
// AfterInstruction once the command has finished, and the next round of
// a "repeat" whose list has run out. Each does what its handler does, in
// the same order, so the machine passes the same switch points.
void nextInstruction() {
  stopOnInterrupt();
  setValue(T_NOTHING, 0, 0, &reg_result);
  // Every native call that the loop makes has closed again when it returns.
  const bool outside = !insideNativeCall();
  for (;;) {
    if (listExhausted(&currentProcess->instructions)) {
      if (!outside || !stepInPlace() || !nextRepeatRound()) {
        popState();
        return;
      }
      stopOnInterrupt();
      continue;
    }
    if (!nativeInstruction()) {
      pushState(S_AfterInstruction);
      evalNext();
      return;
    }
    if (evaluator.evalState != S_AfterInstruction || !outside || !stepInPlace()) return;
    if (reg_result.type != T_NOTHING) raiseError(ERR_WHAT_TO_DO_RESULT);
    giveTurn();
    stopOnInterrupt();
    reg_result = Value{T_NOTHING, 0, 0};  // it held nothing, with no reference
  }
}

void runList() {
  Process* p = currentProcess;
  pushMoved(&p->instructions);
  if ((p->pending & 0xFF) == 0) {
    // The commands' first step sets reg_result anew: the list moves.
    if (reg_result.type == T_LIST) moveValue(&reg_result, &p->instructions);
    pushState(S_EndCommandList);
    nextInstruction();
    return;
  }
  if (reg_result.type == T_LIST) copyValue(&reg_result, &p->instructions);
  if (!listExhausted(&p->instructions)) {
    pushState(S_EndExpressionList);
    evalNext();
    return;
  }
  popValue(&p->instructions);
  popState();
}

void runProtected() {
  Process* p = currentProcess;
  pushMoved(&p->instructions);
  pushValue(&p->callWord);
  pushValue(&p->procedure);
  pushInt(static_cast<int32_t>(p->pending));
  pushValue(&p->context);
  pushCatch(restoreRunState);
  if (reg_result.type == T_LIST)
    moveValue(&reg_result, &p->instructions);
  else
    clearValue(&reg_result);
  p->signal = 0;
  pushState(S_EndProtected);
  nextInstruction();
}

namespace {

// A value token (literal, quoted word or variable) from the instructions
// into reg_result, as its token state makes it.
[[gnu::always_inline]] inline void takeValueToken(uint32_t type) {
  Process* p = currentProcess;
  if (kernelParams.lockFlag == 0 && p->signal == ERR_STOP) raiseError(ERR_STOP);
  takeToken(&p->instructions, &reg_result);
  if (type == T_QUOTED) {
    reg_result.type = T_WORD;
  } else if (type == T_DOTS && !readVariableOver(&reg_result)) {
    reg_result.type = T_WORD;
    setValue(T_NOTHING, 0, 0, &reg_second);  // as a read into it leaves it
    raiseError(ERR_HAS_NO_VALUE_RESULT);
  }
}

// The stop check each token's state makes before the token is taken.
[[gnu::always_inline]] inline void checkStop(const Process* p) {
  if (kernelParams.lockFlag == 0 && p->signal == ERR_STOP) raiseError(ERR_STOP);
}

// A value token straight from the instructions onto the stack, as its
// token state and AfterInput would leave it there: the cursor is on a
// literal, a quoted word or a variable of a list with items left.
// The caller has made the stop check.
// The variable token at the cursor has no value: the cursor passes it,
// and the error names it.
[[gnu::noinline, noreturn]] void raiseNoValueAtCursor(Value* list) {
  Value name = nodeSlots(list->data)[list->aux];  // holds no reference
  if (static_cast<int32_t>(++list->aux) >= nodeTable[list->data].length) clearValue(list);
  setValue(T_WORD, name.aux, name.data, &reg_result);
  setValue(T_NOTHING, 0, 0, &reg_second);  // as a read into it leaves it
  raiseError(ERR_HAS_NO_VALUE_RESULT);
}

[[gnu::always_inline]] inline void pushCheckedValueToken(uint32_t type) {
  Value* list = &currentProcess->instructions;
  if (type == T_DOTS) {
    // The name is read where it lies: finding its value allocates nothing.
    const Value* value = variableValue(nodeSlots(list->data) + list->aux);
    if (value == nullptr) [[unlikely]]
      raiseNoValueAtCursor(list);
    if (static_cast<int32_t>(++list->aux) >= nodeTable[list->data].length) clearValue(list);
    pushValue(value);  // an entry's value: no growth of the stack moves it
    return;
  }
  Value* slot = pushSlot();  // first: a growth of the stack moves the vectors
  *slot = nodeSlots(list->data)[list->aux];
  retainValue(*slot);
  if (type == T_QUOTED) slot->type = T_WORD;
  if (static_cast<int32_t>(++list->aux) >= nodeTable[list->data].length) clearValue(list);
}

[[gnu::always_inline]] inline void pushValueToken(uint32_t type) {
  checkStop(currentProcess);
  pushCheckedValueToken(type);
}

// The word at the cursor (a T_WORD, which holds no reference) taken into
// reg_result, as its token state would have it; the caller makes it the
// call's word once the caller's callWord is kept elsewhere.
[[gnu::always_inline]] inline Value takeCallWord() {
  Value* list = &currentProcess->instructions;
  Value word = nodeSlots(list->data)[list->aux];
  if (static_cast<int32_t>(++list->aux) >= nodeTable[list->data].length) clearValue(list);
  setValue(word.type, word.aux, word.data, &reg_result);
  return word;
}

// Neither half of the context turns on a namespace of its own: no word is
// infix, and a word's count and its definition are found under the same
// keys in the same order.
inline uint64_t contextPairOf(const Process* p) {
  return static_cast<uint64_t>(contextKey(p->context)) | static_cast<uint64_t>(contextObject(p->context)) << 32;
}

bool withoutInfix(const Process* p) {
  return ((contextKey(p->context) | contextObject(p->context)) & OWN_NAMESPACE) == 0;
}

// A word call begun where it stands: the continuation, the token and the
// steps of WordCall, after which collectInputs goes on with the called
// word's inputs, as WordCall's own collectInputs would. The count word is
// the word's inputCount.
[[gnu::noinline]] void beginWordCallGrowing(int32_t continuation, uint32_t countWord) {
  Process* p = currentProcess;
  pushState(continuation);
  checkStop(p);
  Value word = takeCallWord();
  pushMoved(&p->callWord);
  pushInt(static_cast<int32_t>(p->pending));
  p->callWord = word;
  p->pending = countWord;
}

// With room for the three entries the steps write them in place; a stack
// that must grow for them takes the pushes one by one, which grow it where
// they always have.
[[gnu::always_inline]] inline void beginWordCall(int32_t continuation, uint32_t countWord) {
  if (stackRoomBelow(3)) [[unlikely]] {
    beginWordCallGrowing(continuation, countWord);
    return;
  }
  Process* p = currentProcess;
  Value* at = watchedVector.cursor;
  at[0] = Value{T_INT, 0, static_cast<uint32_t>(continuation)};
  watchedVector.cursor = at + 1;
  checkStop(p);
  Value word = takeCallWord();
  at[1] = p->callWord;  // moved: the word below takes its place
  at[2] = Value{T_INT, 0, p->pending};
  watchedVector.cursor = at + 3;
  p->callWord = word;
  p->pending = countWord;
}

// ---- Native calls -------------------------------------------------------
// A primitive's handler runs to its end without suspending the machine,
// so a primitive call whose inputs are values or other such calls can run
// here, natively, from its first token to its handler's return. The
// caller's callWord and pending are kept in a CallerRecord instead of in
// the three stack entries of the full road (continuation, callWord,
// pending): nothing between the call's first token and its handler's
// return reads those entries. When an input needs the machine after all
// (a procedure, a special form, an input that is not a plain token) the
// entries are put in under the inputs collected so far, which leaves the
// stack as the full road would have left it, and the machine goes on.
// An error leaves through here, and the kept callWord is let go as the
// entry would be.
struct CallerRecord {
  Value callWord;
  uint32_t pending;
  // The call's word and count word take the caller's places at once.
  CallerRecord(Process* p, Value word, uint32_t countWord) : callWord(p->callWord), pending(p->pending) {
    p->callWord = word;
    p->pending = countWord;
  }
  ~CallerRecord() { releaseValue(callWord); }
  CallerRecord(const CallerRecord&) = delete;
  CallerRecord& operator=(const CallerRecord&) = delete;
  void restore(Process* p) {
    p->callWord = callWord;
    callWord = Value{0, 0, 0};
    p->pending = pending;
  }
};

// The entries the full road keeps below a call's inputs: its
// continuation, the caller's callWord and pending.
constexpr int32_t kCallerEntries = 3;

// Native calls nested in the inputs of one another, at most: a deeper
// call takes the full road, so the native stack stays small.
constexpr int32_t kNativeDepth = 8;

// Whether the full road's entries would need a larger stack (or reach its
// limit) by the time the handler runs: then the call takes that road, so
// the stack grows and runs out at the same heights either way.
bool callerEntriesNeedGrowth(const Value* binding) {
  return growsAfter(kCallerEntries + static_cast<int32_t>(binding->aux & 0xFF));
}

constexpr uint32_t kHandlerTypes = 1u << T_PRIMITIVE | 1u << T_NARY;

bool runsNatively(const Value* binding) {
  return ((kHandlerTypes >> (binding->type & 31u)) & 1u) != 0 && (binding->aux & kBreakBit) == 0 &&
         !callerEntriesNeedGrowth(binding);
}

// How a native call ended, and what the machine does next.
enum class NativeEnd : uint8_t {
  Finished,        // its output is in reg_result
  FinishedInfix,   // the same, but an infix operator may follow it
  Collect,         // on the full road: collectInputs goes on
  Invoke,          // on the full road, its inputs collected: invoke
  InfixAfterInput, // on the full road, an input's output in reg_result before an infix operator
  Continued,       // on the full road, the machine goes on from the state set
};

// How many nativeInstruction calls are open one inside another: the steps
// one takes natively may begin a procedure body or a list, whose first
// instruction may run natively once more; past that it goes the way of
// the machine, so that the native stack never grows with the Logo one.
int32_t nativeInstructionsOpen = 0;

// Inside a native call, whose caller expects the machine back after one
// instruction, nothing is taken in place; nor when the level is ending.
// A fuzzing build counts each state taken in place as dispatched, so its
// step budget still ends an endless loop.
bool insideNativeCall() { return nativeInstructionsOpen != 0; }
bool stepInPlace() {
  if (level.leaving) return false;
#if LOGO_FUZZ
  spendFuzzStep();
#endif
  return true;
}
constexpr int32_t kNativeInstructionsOpen = 2;

bool isNativeIf(const Value* binding) {
  return binding->type == T_SPECIAL && binding->data == S_If && (binding->aux & kBreakBit) == 0 &&
         !callerEntriesNeedGrowth(binding);
}

// The full road's entries of a call, put in under the inputs it has
// collected since the stack stood at `base`. The room was there when the
// call began (callerEntriesNeedGrowth).
void insertCallerEntries(CallerRecord& caller, int32_t continuation, int32_t base) {
  Value* at = stackBase() + base;
  std::memmove(at + kCallerEntries, at, sizeof(Value) * static_cast<size_t>(stackTop() - base));
  at[0] = Value{T_INT, 0, static_cast<uint32_t>(continuation)};
  at[1] = caller.callWord;
  at[2] = Value{T_INT, 0, caller.pending};
  caller.callWord = Value{0, 0, 0};
  setStackTop(stackTop() + kCallerEntries);
}

[[gnu::always_inline]] inline void callHandlerOf(const Value& binding) {
  if (binding.type == T_PRIMITIVE)
    callHandler(binding.data);
  else
    callNaryHandler(binding.data, -1);
}

// Whether every input of the native primitive at the cursor follows it
// as a value token. Reading those changes no binding, so the binding
// found now is the one the call would find. The word stands `at` items
// past the cursor.
bool takesValuesOnly(const Value* binding, int32_t at = 0) {
  const Value* list = &currentProcess->instructions;  // a list: its word is at the cursor
  int32_t inputs = static_cast<int32_t>(binding->aux & 0xFF);
  if (nodeTable[list->data].length - static_cast<int32_t>(list->aux) <= inputs + at) return false;
  const Value* next = itemAt(list, 1 + at);
  // Two inputs, the most common count, are tested without the loop.
  if (inputs == 2) return next[0].type < T_WORD && next[1].type < T_WORD;
  for (int32_t i = 0; i < inputs; ++i)
    if (next[i].type >= T_WORD) return false;
  return true;
}

// A native call whose inputs are all value tokens, its output left in
// reg_result. The caller has made the stop check for its word.
[[gnu::always_inline]] inline void runValuesCall(const Value* binding) {
  Process* p = currentProcess;
  CallerRecord caller(p, takeCallWord(), binding->aux);
  while ((p->pending & 0xFF) != 0) {
    pushCheckedValueToken(instructionAtCursor()->type);
    --p->pending;
  }
  // No growth is due before the handler, as invoke's would be: runsNatively
  // found room for the caller's entries and the inputs below the mark, and
  // only the inputs have come since.
  callHandlerOf(*binding);
  p = currentProcess;
  moveValue(&p->callWord, &reg_second);
  caller.restore(p);
}

// Whether a native call is worth beginning: its first input does not
// need the machine at once.
// A first input that is a word leaves what definitionOf gives for it in
// *firstBinding (else that stays as it was).
[[gnu::always_inline]] inline bool firstInputNative(const Value* binding, const Value** firstBinding) {
  if ((binding->aux & 0xFF) == 0) return true;
  Process* p = currentProcess;
  if (itemsLeft(&p->instructions) < 2) return true;
  const Value* first = itemAt(&p->instructions, 1);
  if (first->type < T_WORD) return true;
  if (first->type != T_WORD) return false;
  const Value* input = definitionOf(first);
  *firstBinding = input;
  return input != nullptr && (input->type == T_PRIMITIVE || input->type == T_NARY);
}

// Stands for a binding not looked up.
constexpr Value kNotLookedUp{T_NOTHING, 0, 0};

// The full road's entries under the list that a true "if" runs: its
// continuation, the caller's callWord and pending, and FinishValue.
void writeIfEntries(CallerRecord& caller, int32_t continuation) {
  if (stackRoomBelow(4)) [[unlikely]] {
    pushState(continuation);
    pushMoved(&caller.callWord);
    pushInt(static_cast<int32_t>(caller.pending));
    pushState(S_FinishValue);
    return;
  }
  Value* at = watchedVector.cursor;  // the four pushes in place
  at[0] = Value{T_INT, 0, static_cast<uint32_t>(continuation)};
  at[1] = caller.callWord;
  caller.callWord = Value{0, 0, 0};
  at[2] = Value{T_INT, 0, caller.pending};
  at[3] = Value{T_INT, 0, static_cast<uint32_t>(S_FinishValue)};
  watchedVector.cursor = at + 4;
}

// The steps of If with its inputs collected: a false condition ends the
// call here, as finishNoValue would; a true one puts the full road's
// entries on the stack and runs the list.
NativeEnd chooseNatively(CallerRecord& caller, int32_t continuation) {
  Process* p = currentProcess;
  popInstructionList(&reg_result);
  if (popBoolean() != 0) {
    writeIfEntries(caller, continuation);
    runList();
    return NativeEnd::Continued;
  }
  moveValue(&p->callWord, &reg_second);
  setValue(T_NOTHING, 0, 0, &reg_result);
  caller.restore(p);
  return NativeEnd::Finished;
}

// Whether the native "if" at the cursor (`binding`) has a condition that
// runNativeIf takes: a native primitive (`condition`, as definitionOf
// found it for the next word) whose inputs are all value tokens.
bool conditionOfValues(const Value* binding, const Value* condition) {
  return binding->type == T_SPECIAL && (binding->aux & 0xFF) == 2 && condition != &kNotLookedUp &&
         condition != nullptr && takesValuesOnly(condition, 1) && runsNatively(condition);
}

// Such an "if" runs its condition as runNativeCall's loop would, and when
// the output is true or false with a literal list after it, chooses as
// chooseNatively does, with the same checks and the same registers left,
// but without the two input entries, and the list not taken when it is
// not chosen. Any other case goes on by the full road from the list, the
// condition's output collected, as runNativeCall leaves a call for it.
// The caller has made the stop check for the word.
[[gnu::noinline]] NativeEnd runNativeIf(const Value* found, const Value* condition, int32_t continuation) {
  Process* p = currentProcess;
  const uint64_t links = entryLinks;
  const uint64_t context = contextPairOf(p);
  CallerRecord caller(p, takeCallWord(), found->aux);
  int32_t base = stackTop();
  runValuesCall(condition);
  p = currentProcess;
  if (!withoutInfix(p)) {
    insertCallerEntries(caller, continuation, base);
    return NativeEnd::InfixAfterInput;
  }
  if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
  Value* list = &p->instructions;
  if (!listExhausted(list)) {
    checkStop(p);
    // The list and the condition would stand above the mark: the full
    // road grows the stack for them where it always has.
    if (reg_result.type == T_BOOLEAN && instructionAtCursor()->type <= T_LIST && !growsAfter(2) &&
        entryLinks == links && contextPairOf(p) == context) {
      Value chosen = nodeSlots(list->data)[list->aux];
      if (static_cast<int32_t>(++list->aux) >= nodeTable[list->data].length) clearValue(list);
      const bool taken = reg_result.data != 0;
      moveValue(&reg_result, &reg_cond);  // as popBoolean leaves it
      if (!taken) {
        moveValue(&p->callWord, &reg_second);
        setValue(T_NOTHING, 0, 0, &reg_result);
        caller.restore(p);
        return NativeEnd::Finished;
      }
      retainValue(chosen);
      reg_result = chosen;  // reg_result held nothing with a reference
      p->pending -= 2;
      writeIfEntries(caller, continuation);
      runList();
      return NativeEnd::Continued;
    }
  }
  pushMoved(&reg_result);
  --p->pending;
  insertCallerEntries(caller, continuation, base);
  return NativeEnd::Collect;
}

// Runs the call of the primitive `found` whose word is at the cursor, as
// the full road would from its token state to its continuation. The
// caller has made the stop check for the word; the check before a later
// token is due only once a nested call's handler has run.
NativeEnd runNativeCall(const Value* found, int32_t continuation, int32_t depth) {
  Process* p = currentProcess;
  const Value binding = *found;
  const uint64_t links = entryLinks;
  const uint64_t context = contextPairOf(p);
  CallerRecord caller(p, takeCallWord(), binding.aux);
  int32_t base = stackTop();
  bool nested = false;
  NativeEnd inner = NativeEnd::Collect;
  while ((p->pending & 0xFF) != 0) {
    // No infix operator can follow a token here: the callers begin a
    // native call only outside a namespace of its own, and a nested call
    // comes back Finished only when its handler left it so.
    if (listExhausted(&p->instructions)) raiseError(ERR_NEEDS_MORE);
    if (nested) checkStop(p);
    const Value* next = instructionAtCursor();
    if (next->type < T_WORD) {
      pushCheckedValueToken(next->type);
      --p->pending;
      continue;
    }
    if (next->type != T_WORD || depth >= kNativeDepth) break;
    const Value* input = definitionOf(next);
    if (input == nullptr || !runsNatively(input)) break;
    nested = true;
    if (takesValuesOnly(input)) {
      runValuesCall(input);
      p = currentProcess;
      inner = withoutInfix(p) ? NativeEnd::Finished : NativeEnd::InfixAfterInput;
    } else {
      inner = runNativeCall(input, S_AfterInput, depth + 1);
      if (inner == NativeEnd::FinishedInfix) inner = NativeEnd::InfixAfterInput;
    }
    if (inner != NativeEnd::Finished) break;
    if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
    pushMoved(&reg_result);
    --p->pending;
    inner = NativeEnd::Collect;
  }
  if ((p->pending & 0xFF) != 0 || inner != NativeEnd::Collect) {
    insertCallerEntries(caller, continuation, base);
    return inner;
  }
  // The inputs' handlers may have changed the binding: the call runs the
  // one it finds now, as invoke would.
  if (nested) {
    // Entries keep their places: while none is linked, unlinked or
    // emptied and the context stays, the word resolves to `found` again.
    const Value* now =
        entryLinks == links && contextPairOf(p) == context ? found : definitionOf(&p->callWord);
    if (now == nullptr || !valuesIdentical(now, &binding)) {
      insertCallerEntries(caller, continuation, base);
      return NativeEnd::Invoke;
    }
    // Without a nested handler's run the room found at the start rules the
    // growth out, as for a values-only call.
    growStack();
  }
  if (binding.type == T_SPECIAL) return chooseNatively(caller, continuation);
  callHandlerOf(binding);
  p = currentProcess;
  moveValue(&p->callWord, &reg_second);
  caller.restore(p);
  return withoutInfix(p) ? NativeEnd::Finished : NativeEnd::FinishedInfix;
}

// The machine goes on after a native call that took the full road (or
// ended before an infix operator) from a caller whose continuation is
// `continuation`.
void resumeFullRoad(NativeEnd end, int32_t continuation) {
  switch (end) {
    case NativeEnd::Collect:
      collectInputs();
      return;
    case NativeEnd::Invoke:
      invoke();
      return;
    case NativeEnd::InfixAfterInput:
      pushState(S_AfterInput);
      valueReady();
      return;
    case NativeEnd::FinishedInfix:
      pushState(continuation);
      valueReady();
      return;
    case NativeEnd::Finished:
    case NativeEnd::Continued:
      return;
  }
}

}  // namespace

// A primitive command at the cursor runs natively; AfterInstruction
// follows with its output, as after the full road. False when the
// instruction is not such a call.
bool nativeInstruction() {
  Process* p = currentProcess;
  if (nativeInstructionsOpen >= kNativeInstructionsOpen || !withoutInfix(p)) return false;
  const Value* next = instructionAtCursor();
  if (next->type != T_WORD) return false;
  ++nativeInstructionsOpen;
  Undo closed([] { --nativeInstructionsOpen; });
  const Value* binding = definitionOf(next);
  const Value* firstBinding = &kNotLookedUp;
  if (binding == nullptr || !(runsNatively(binding) || isNativeIf(binding)) || !firstInputNative(binding, &firstBinding)) {
    // The full road's steps up to WordCall's, which the binding found
    // spares a second lookup of the count.
    uint32_t countWord = binding != nullptr ? countWordOfBinding(binding) : inputCount(next);
    beginWordCall(S_AfterInstruction, countWord);
    collectInputs();
    return true;
  }
  checkStop(p);
  NativeEnd end = conditionOfValues(binding, firstBinding) ? runNativeIf(binding, firstBinding, S_AfterInstruction)
                                                           : runNativeCall(binding, S_AfterInstruction, 0);
  if (end == NativeEnd::Finished)
    evaluator.evalState = S_AfterInstruction;
  else
    resumeFullRoad(end, S_AfterInstruction);
  return true;
}

namespace {
void collectRemainingInputs();
}  // namespace

// A call whose last input came through the machine is invoked at once,
// without the frame of the collecting loop.
void collectInputs() {
  if ((currentProcess->pending & 0xFF) == 0) {
    invoke();
    return;
  }
  collectRemainingInputs();
}

namespace {
// An input that is a literal, a quoted word or a variable is taken where
// it stands: the same steps as its token state and AfterInput, without
// the continuation entry and the two dispatches between them. When an
// infix operator follows the value, the continuation goes on the stack
// after all and the value goes on as its token state would have sent it.
// A word begins its call here, and its own inputs are collected by the
// same loop; only long words and dotted lists go through their states.
[[gnu::noinline]] void collectRemainingInputs() {
  Process* p = currentProcess;
  while ((p->pending & 0xFF) != 0) {
    if (listExhausted(&p->instructions)) raiseError(ERR_NEEDS_MORE);
    uint32_t type = instructionAtCursor()->type;
    if (type == T_WORD) {
      const Value* binding = withoutInfix(p) ? definitionOf(instructionAtCursor()) : nullptr;
      if (binding != nullptr && runsNatively(binding)) {
        NativeEnd end = NativeEnd::Finished;
        if (takesValuesOnly(binding)) {
          checkStop(p);
          runValuesCall(binding);
          p = currentProcess;
          if (!withoutInfix(p)) end = NativeEnd::FinishedInfix;
        } else if (const Value* firstBinding = &kNotLookedUp; firstInputNative(binding, &firstBinding)) {
          checkStop(p);
          end = runNativeCall(binding, S_AfterInput, 1);
        } else {
          beginWordCall(S_AfterInput, binding->aux);
          // A first input that is a word calls no primitive: its call
          // begins at once, with the binding just found, as the next pass
          // of the loop would begin it.
          if (firstBinding != &kNotLookedUp)
            beginWordCall(S_AfterInput,
                          firstBinding != nullptr ? countWordOfBinding(firstBinding) : inputCount(instructionAtCursor()));
          continue;
        }
        if (end != NativeEnd::Finished) {
          resumeFullRoad(end, S_AfterInput);
          return;
        }
        if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
        p = currentProcess;
        pushMoved(&reg_result);
        --p->pending;
        continue;
      }
      // The binding found gives the count word inputCount would give.
      beginWordCall(S_AfterInput, binding != nullptr ? countWordOfBinding(binding) : inputCount(instructionAtCursor()));
      continue;
    }
    if (type > T_WORD) {
      pushState(S_AfterInput);
      evalNext();
      return;
    }
    if (withoutInfix(p)) [[likely]] {
      pushValueToken(type);
      --p->pending;
      continue;
    }
    takeValueToken(type);
    if (infixOperatorEntry() != 0) [[unlikely]] {
      pushState(S_AfterInput);
      valueReady();
      return;
    }
    pushMoved(&reg_result);
    --p->pending;
  }
  invoke();
}
}  // namespace

void invoke() {
  Process* p = currentProcess;
  growStack();
  lookupDefinition(&p->callWord, &reg_result);
  if (reg_result.type == T_LIST) {
    enterProcedure();
    return;
  }
  if ((p->pending & kBreakBit) != 0) {
    enterBreakLoop(S_BreakThenPrimitive);
    return;
  }
  callPrimitive();
}

void callPrimitive() {
  switch (reg_result.type) {
    case T_PRIMITIVE:
      callHandler(reg_result.data);
      finishWithValue();
      return;
    case T_NARY:
      callNaryHandler(reg_result.data, -1);
      finishWithValue();
      return;
    case T_SPECIAL:
      if (!isSpecialFormState(reg_result.data)) raiseError(ERR_DONT_KNOW_HOW);
      evaluator.evalState = static_cast<int32_t>(reg_result.data);
      return;
    case T_DLLPRIM:
    case T_OLEPRIM:
      callNativeBinding();
      finishWithValue();
      return;
    default:
      wordWithoutDefinition();
      return;
  }
}

void finishWithValue() {
  popCallerEntries();
  handValueOn();
}

void finishNoValue() {
  setValue(T_NOTHING, 0, 0, &reg_result);
  popCallerEntries();
  popState();
}

void valueReady() {
  if (takeInfixOperator()) {
    collectInputs();
    return;
  }
  popState();
}

void restorePending() { currentProcess->pending = stackEntry(0)->data & 0xFFFF; }

// ---- Token states -------------------------------------------------------

void stateLiteral() { valueReady(); }

void stateQuotedWord() {
  reg_result.type = T_WORD;
  valueReady();
}

void stateDottedWord() {
  readVariable(&reg_result, &reg_second);
  if (reg_second.type == T_NOTHING) {
    reg_result.type = T_WORD;
    raiseError(ERR_HAS_NO_VALUE_RESULT);
  }
  copyValue(&reg_second, &reg_result);
  valueReady();
}

void stateWordCall() {
  Process* p = currentProcess;
  pushMoved(&p->callWord);
  pushInt(static_cast<int32_t>(p->pending));
  copyValue(&reg_result, &p->callWord);
  p->pending = inputCount(&reg_result);
  collectInputs();
}

void stateLongWord() {
  if (std::strlen(valueText(&reg_result)) > kMaxWordBytes) {
    valueReady();
    return;
  }
  readToken(valueText(&reg_result));
  copyValue(&reg_scratch, &reg_result);
  if (reg_result.type != T_STRING) {
    evaluator.evalState = tokenState(reg_result.type);
    return;
  }
  copyValue(&reg_result, &currentProcess->callWord);
  raiseError(ERR_DONT_KNOW_HOW);
}

// :[name] calls the word held by the variable name; :[table key] looks the
// key up in the variable's list [tag key value key value ...].
void stateDotList() {
  Value list{0, 0, 0};
  moveValue(&reg_result, &list);
  list.type = T_LIST;
  int32_t count = remainingCount(&list);
  if (count >= 1)
    copyValue(listItem(&list, list.aux), &reg_second);
  else
    clearValue(&reg_second);
  if (count >= 2) copyValue(listItem(&list, list.aux + 1), &reg_result);
  clearValue(&list);
  if (count < 2) {
    dotListVariable(&reg_result);
    if (reg_result.type == T_NOTHING) {
      clearValue(&reg_result);
      raiseError(ERR_HAS_NO_VALUE_RESULT);
    }
    if (reg_result.type != T_WORD) {
      copyValue(&reg_result, &currentProcess->callWord);
      raiseError(ERR_DONT_KNOW_HOW);
    }
    stateWordCall();
    return;
  }
  Value table{0, 0, 0};
  dotListVariable(&table);
  int32_t items = table.type == T_LIST ? remainingCount(&table) : 0;
  if (items % 2 == 0) {
    clearValue(&table);
    raiseErrorWith(ERR_HAS_NO_VALUE_RESULT, &reg_second);
  }
  Value found{0, 0, 0};
  for (int32_t i = 1; i + 1 < items; i += 2) {
    Value key = *listItem(&table, table.aux + static_cast<uint32_t>(i));
    if (valuesEqual(&key, &reg_result)) {
      copyValue(listItem(&table, table.aux + static_cast<uint32_t>(i) + 1), &found);
      break;
    }
  }
  clearValue(&table);
  moveValue(&found, &reg_result);
  popState();
}

// An element of a type that no instruction list should hold.
void stateStrayElement() { raiseError(ERR_WHAT_TO_DO_RESULT); }

void stateUnusedContinuation() { raiseError(ERR_DONT_KNOW_HOW); }

// ---- Continuations of instructions and lists ------------------------------

void stateAfterInstruction() {
  if (reg_result.type != T_NOTHING) raiseError(ERR_WHAT_TO_DO_RESULT);
  switchPoint();
}

void stateAfterInput() {
  if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
  pushMoved(&reg_result);
  --currentProcess->pending;
  collectInputs();
}

void stateEndCommandList() {
  popValue(&currentProcess->instructions);
  popState();
}

void stateEndExpressionList() {
  if (reg_result.type != T_NOTHING && !listExhausted(&currentProcess->instructions))
    raiseError(ERR_WHAT_TO_DO_RESULT);
  popValue(&currentProcess->instructions);
  popState();
}

void stateFinishValue() { finishWithValue(); }

// The end of a list run within a restore frame (ask, askl, core-core,
// .prim, lock, unlock): the frame's routine puts back what the construct
// changed, and the list's value goes on.
void stateWithinDone() {
  popMark();
  finishWithValue();
}

void stateEndProtected() {
  popMark();
  popState();
}

// ---- Parentheses ----------------------------------------------------------

void stateOpenParen() {
  Process* p = currentProcess;
  if (listExhausted(&p->instructions)) {
    finishNoValue();
    return;
  }
  const Value next = *instructionAtCursor();
  if (next.type == T_WORD) {
    lookupDefinition(&next, &reg_scratch);
    bool nary = reg_scratch.type == T_NARY;
    clearValue(&reg_scratch);
    if (nary) {
      nextElement(&p->instructions, &p->callWord);
      p->pending = 0;
      if (atCloseParen()) raiseError(ERR_NEEDS_MORE);
      naryNextInput();
      return;
    }
  }
  p->pending = stackEntry(0)->data & 0xFF;
  pushState(S_ParenDone);
  evalNext();
}

void stateNaryInput() {
  Process* p = currentProcess;
  if (reg_result.type == T_NOTHING) raiseError(ERR_DIDNT_REPORT_SECOND);
  growStack();
  pushMoved(&reg_result);
  if (!atCloseParen()) {
    naryNextInput();
    return;
  }
  lookupDefinition(&p->callWord, &reg_result);
  if (reg_result.type != T_NARY) raiseError(ERR_DONT_KNOW_HOW);
  callNaryHandler(reg_result.data, static_cast<int32_t>(p->pending));
  finishWithValue();
}

void stateParenDone() {
  if (!atCloseParen()) raiseError(ERR_TOO_MUCH_PARENS);
  finishWithValue();
}

void stateCloseParen() { raiseError(ERR_PAREN_PLACE); }

// ---- Boot -----------------------------------------------------------------

void stateBoot() {
  readMessageTable();
  uint32_t seconds = kernelHooks.calendarSeconds != nullptr ? kernelHooks.calendarSeconds() : 1;
  bootSeed = randomState1 = randomState2 = seconds;
  readText(kernelHooks.bootText != nullptr ? kernelHooks.bootText : "");
  pushState(S_BootDone);
  runProtected();
}
