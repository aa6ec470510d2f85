// Procedures and dynamically scoped variables: finding definitions and
// bindings, entering a procedure (inputs swapped into the Process's binding
// cells, the old values kept in its frame), tail calls, locals added to an
// open frame, returning with "stop" and "output", and the trace hooks.
#include "kernel/eval/procedures.h"

#include <cstdio>
#include <cstring>

#include "kernel/eval/machine.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/values/arena.h"

namespace {

uint32_t objectId() { return contextObject(currentProcess->context); }
int32_t variableKey(uint32_t id) { return storedKey(static_cast<int32_t>(~id)); }

// The bound Value of a word under a key; nullptr when there is none.
Value* bindingUnder(const Value* word, int32_t key) {
  int16_t e = findEntry(word, storedKey(key));
  if (e == 0) return nullptr;
  Value* v = entryValue(e);
  return v->type == T_NOTHING ? nullptr : v;
}

// An entry's Value unless the entry is missing or holds nothing.
const Value* liveValue(int16_t e) {
  if (e == 0) return nullptr;
  const Value* v = entryValue(e);
  return v->type == T_NOTHING ? nullptr : v;
}

// remainingCount of a list Value, inline for the calls and returns: a
// definition and its count word are read at every call.
int16_t itemsOfList(const Value* list) {
  return static_cast<int16_t>(nodeTable[list->data].length - static_cast<int32_t>(list->aux));
}

// Input names must carry a SymbolId: words, quoted or dotted words.
bool isNameType(uint32_t type) { return type == T_WORD || type == T_QUOTED || type == T_DOTS; }

// Index of the k-th (0-based) input name of the definition in reg_result.
uint32_t nameIndex(uint32_t k) { return reg_result.aux + 1 + k; }

// The input count of the definition in reg_result, refused when its count
// cell or input names are missing: the word cannot be run.
uint32_t checkedInputCount() {
  int16_t items = itemsOfList(&reg_result);
  if (items < 1) raiseError(ERR_DONT_KNOW_HOW);
  uint32_t n = listItem(&reg_result, reg_result.aux)->data & 0xFF;
  if (items < static_cast<int32_t>(n) + 1) raiseError(ERR_DONT_KNOW_HOW);
  return n;
}

// Refuses input names from the k-th of n on that are not words: the word
// cannot be run.
void checkNamesFrom(uint32_t k, uint32_t n) {
  for (; k < n; ++k)
    if (!isNameType(listItem(&reg_result, nameIndex(k))->type)) raiseError(ERR_DONT_KNOW_HOW);
}

// Set once any count word has carried the trace bit, and never cleared:
// until then no return can be traced, and returns skip finding their
// definition again. A trace bit reaches a count word only through
// setDefinitionFlag (copydef shares a binding already flagged); an entry
// whose pending word carries one sets it too, whatever put it there.
bool traceBitSeen = false;

bool isDotPrimWord(const Value* v) {
  return v->type == T_WORD && foldedId(symbolOf(*v)) == foldedId(specialWords[SW_DOT_PRIM]);
}

// The call (in an object with its own namespace) is the last instruction
// of a body, with nothing but the instruction's own entries above the frame.
bool tailCallApplies(uint32_t n) {
  Process* p = currentProcess;
  if (itemsOfList(&reg_result) > static_cast<int32_t>(n) + 1 && isDotPrimWord(listItem(&reg_result, nameIndex(n))))
    return false;
  if (p->procedure.type == T_EMPTY) return false;
  if (p->frameBase == 0 || stackBase()[p->frameBase - 1].type != T_FRAME) return false;
  if (stackTop() - p->frameBase - static_cast<int32_t>(n) != 4) return false;
  return listExhausted(&p->instructions);
}

// Swaps the entry `offset` places from the top (an input: the offset is
// negative) with the name's binding cell.
void swapWithCell(const Value* name, int32_t offset) {
  Value* cell = bindingCell(name);
  Value* entry = watchedVector.cursor + offset;
  Value held = *cell;
  *cell = *entry;
  *entry = held;
}

// Puts the first `bound` of `count` inputs back from their binding cells
// into their entries, the names above them cleared.
void putBackInputs(int32_t bound, int32_t count) {
  for (int32_t k = bound; k-- > 0;) {
    Value name = watchedVector.cursor[k];
    swapWithCell(&name, k - count);
    watchedVector.cursor[k].type = T_EMPTY;
  }
}

// Swaps input k of count (at the top) with its name's binding cell and
// puts the name above the inputs.
[[gnu::always_inline]] inline void bindInput(Value* cell, const Value& name, int32_t k, int32_t count) {
  Value* inputs = watchedVector.cursor - count;
  Value held = *cell;
  *cell = inputs[k];
  inputs[k] = held;
  inputs[count + k] = name;
}

// Binds the inputs from the k-th of count on, once the entry memo lacks a
// cell: each is found or made, or, should one fail to be made (the
// entries are used up), the inputs already bound go back before the error
// goes on.
[[gnu::noinline]] void bindRemaining(const Value* names, int32_t k, int32_t count) {
  try {
    for (; k < count; ++k) bindInput(cellByPlace(&names[k]), names[k], k, count);
  } catch (...) {
    putBackInputs(k, count);
    throw;
  }
}

// The top of a ProcedureFrame over the n inputs and their names on top of
// the stack: the count and the caller's instructions and procedure, which
// now belong to the frame (the Process's own copies are overwritten, not
// released, by the body that follows), and the marker.
[[gnu::always_inline]] inline void closeFrame(Process* p, uint32_t n) {
  Value* top = watchedVector.cursor + n;
  top[0] = Value{T_INT, 0, n};
  top[1] = p->instructions;
  top[2] = p->procedure;
  top[3] = Value{T_FRAME, 0, static_cast<uint32_t>(p->frameBase)};
  watchedVector.cursor = top + 4;
  p->frameBase = static_cast<int16_t>(stackTop());
}

bool frameBinds(const ProcedureFrame& frame, const Value& name) {
  int32_t n = frame.inputCount();
  for (int32_t k = 0; k < n; ++k)
    if (symbolOf(*frame.boundName(k)) == symbolOf(name)) return true;
  return false;
}

// Reuses the running frame: the inputs become locals of it, and the
// instruction's entries above the frame go. A name the frame binds
// already (a procedure calling itself last) takes its input in its binding
// cell, as bindLocal would, without the frame walk: tailCallApplies found
// the frame to be the newest.
void bindTail(uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) {
    Value name = nodeSlots(reg_result.data)[nameIndex(k)];
    Value* input = inputEntry(static_cast<int32_t>(n), static_cast<int32_t>(k));
    if (frameBinds(frameBelow(currentProcess->frameBase), name)) {
      Value* cell = bindingCell(&name);
      releaseValue(*cell);
      *cell = *input;
      *input = Value{0, 0, 0};
      continue;
    }
    moveValue(input, &reg_second);
    bindLocal(&name, &reg_second);
  }
  dropDownTo(stackTop() - static_cast<int32_t>(n + 4));
}

// The word naming the current object, as its SymbolId.
uint32_t objectNameId() {
  Value name{0, 0, 0};
  objectName(static_cast<int32_t>(objectId()), &name);
  uint32_t id = name.type == T_WORD ? name.data : symbolTable.emptyWordId;
  clearValue(&name);
  return id;
}

void writeTraceLine() {
  if (kernelHooks.channelSend == nullptr) return;
  char line[2 * kMaxWordBytes + 8];
  const char* proc = currentProcess->procedure.type == T_WORD ? valueText(&currentProcess->procedure) : "";
  std::snprintf(line, sizeof line, "%s %s\r\n", symbolText(exactId(objectNameId())), proc);
  kernelHooks.channelSend(line, std::strlen(line));
}

// Overwrites item k (0-based) of a trace template in place.
void setTemplateItem(Value* templ, int32_t k, uint32_t type, uint32_t aux, uint32_t data) {
  setValue(type, aux, data, nodeSlots(templ->data) + templ->aux + k);
}

void setTemplateNumber(Value* templ, int32_t k, double d) {
  Value number{0, 0, 0};
  setNumber(d, &number);
  setTemplateItem(templ, k, number.type, number.aux, number.data);
}

uint32_t wordIdOf(const Value* v) { return isNameType(v->type) ? v->data : symbolTable.emptyWordId; }

// Runs a filled template in "sys" under a catch frame of its own.
void runHook(const Value* templ, int32_t done) {
  Process* p = currentProcess;
  pushValue(&p->context);
  p->context = sysContext;
  copyValue(templ, &reg_result);
  pushState(done);
  runProtected();
}

void startHook() {
  pushState(S_AfterTraceStart);
  Value* t = &traceStartTemplate;
  if (remainingCount(t) < 4) {
    popState();
    return;
  }
  setTemplateItem(t, 1, T_QUOTED, 0, objectNameId());
  setTemplateItem(t, 2, T_QUOTED, 0, wordIdOf(&currentProcess->callWord));
  setTemplateNumber(t, 3, procedureDepth());
  runHook(t, S_TraceStartDone);
}

void endHook() {
  Process* p = currentProcess;
  pushState(S_ReturnAfterTrace);
  if (remainingCount(&traceEndTemplate) < 6) {
    popState();
    return;
  }
  pushInt(p->signal);
  pushValue(&reg_result);
  bool output = reg_result.type != T_NOTHING;
  // The one-item list is built before any template slot is addressed: the
  // allocation may move every vector.
  if (output) {
    newList(&reg_scratch, 1, T_LIST);
    copyValue(&reg_result, nodeSlots(reg_scratch.data));
  } else {
    setNumber(0, &reg_scratch);
  }
  Value* t = &traceEndTemplate;
  moveValue(&reg_scratch, nodeSlots(t->data) + t->aux + 5);
  setTemplateItem(t, 1, T_QUOTED, 0, objectNameId());
  setTemplateItem(t, 2, T_QUOTED, 0, wordIdOf(&p->procedure));
  setTemplateNumber(t, 3, procedureDepth());
  setTemplateItem(t, 4, T_BOOLEAN, 0, output ? 1 : 0);
  runHook(t, S_TraceEndDone);
}

// The body of a procedure just entered starts running.
void startBody() {
  Process* p = currentProcess;
  if ((p->pending & kTailCallBit) != 0) {
    p->pending &= ~kTailCallBit;
    setValue(T_NOTHING, 0, 0, &reg_result);
    pushState(S_EndOfTailBody);
    switchPoint();
    return;
  }
  pushState(S_EndOfBody);
  nextInstruction();
}

// The common return, the procedure frame being the newest frame and the
// procedure not traced: the steps of the general road (the callWord made
// the procedure's name, the body's entries dropped, the frame taken
// apart, the caller's pending and callWord popped and the value handed
// on) in one pass. The Process's procedure is the name: it moves to the
// callWord and on to reg_second instead of being copied, and the frame's
// procedure takes its place.

// The last steps, the n names put back: the caller's callWord and pending
// come from under the frame's entries, and the value goes on.
[[gnu::always_inline]] inline void finishReturn(int32_t n) {
  watchedVector.cursor -= 2 * n;  // below the names and old values
  popCallerEntries();
  handValueOn();
}

// The return goes on out of line once a name is not in the entry memo:
// the first k names are still to be put back.
[[gnu::noinline]] void returnPastMemo(int32_t k, int32_t n) {
  Value* names = watchedVector.cursor - n;
  restoreBoundNames(names, names - n, k);
  finishReturn(n);
}

[[gnu::always_inline]] inline void returnFromNewestFrame() {
  Process* p = currentProcess;
  releaseValue(p->callWord);
  p->callWord = p->procedure;
  p->procedure = Value{0, 0, 0};
  dropDownTo(p->frameBase);
  int32_t n = takeFrameHeadApart();
  Value* names = watchedVector.cursor - n;
  Value* olds = names - n;
  for (int32_t k = n; k > 0;) {
    int16_t e = isCounted(names[k - 1].type) ? 0 : rememberedCell(&names[k - 1]);
    if (e == 0) [[unlikely]] {
      returnPastMemo(k, n);
      return;
    }
    --k;
    putBackOldValue(entryValue(e), &olds[k]);
  }
  finishReturn(n);
}

// "stop", "output" and the end of a body: reg_result holds the output.
// callWord becomes the procedure's name, which finishWithValue hands on
// to an error about a missing output. Out of line: the common case is
// returnFromBody's.
[[gnu::noinline]] void returnTheLongWay() {
  Process* p = currentProcess;
  bool traced = traceBitSeen && (inputCount(&p->procedure) & kTraceBit) != 0;
  if (!traced && procedureFrameIsNewest()) {
    returnFromNewestFrame();
    return;
  }
  copyValue(&p->procedure, &p->callWord);
  if (traced) {
    endHook();
    return;
  }
  stateReturnAfterTrace();
}

// Until a trace bit has been seen no return is traced.
[[gnu::always_inline]] inline void returnFromBody() {
  if (!traceBitSeen && procedureFrameIsNewest()) [[likely]] {
    returnFromNewestFrame();
    return;
  }
  returnTheLongWay();
}

void requireProcedure() {
  if (currentProcess->procedure.type == T_EMPTY) raiseError(ERR_ONLY_IN_PROC);
}

}  // namespace

// ---- Lookups --------------------------------------------------------------

Resolution resolutions[kResolutions];

uint64_t contextPair(const Value& context) {
  return static_cast<uint64_t>(contextKey(context)) | static_cast<uint64_t>(contextObject(context)) << 32;
}

// The definition is the entry under the context's procedure key, else
// (outside an object's own namespace) the one under "sys"; what gives the
// count may also be an object's name, and an own namespace of the
// procedure key alone keeps to its own entries.
const Resolution& resolveAgain(Resolution& r, uint16_t symbol) {
  const Value& context = currentProcess->context;
  int32_t key = storedKey(static_cast<int32_t>(contextKey(context)));
  const Value* underKey = liveValue(findEntryId(symbol, key));
  const Value* underSys = liveValue(findEntryId(symbol, PROP_PRIMITIVE));
  const Value* underObjects = liveValue(findEntryId(symbol, PROP_OBJECT));
  bool ownObject = (contextObject(context) & OWN_NAMESPACE) != 0;
  bool ownKey = (contextKey(context) & OWN_NAMESPACE) != 0;
  const Value* definition = underKey != nullptr || ownObject ? underKey : underSys;
  const Value* callable = underKey;
  if (callable == nullptr && !ownKey) callable = underSys != nullptr ? underSys : underObjects;
  r = Resolution{entryLinks, contextPair(context), symbol, definition, callable};
  return r;
}

uint32_t inputCount(const Value* word) {
  if (word->type != T_WORD) return 0;
  const Value* found = resolve(word).callable;
  if (found == nullptr) return 0;
  return countWordOfBinding(found);
}

// ---- Variables ------------------------------------------------------------

namespace {

// Where a name's variable lies for one Process in one context: its binding
// cell under the Process's slot and its entry under the context object's
// variable key (nullptr for none). Kept, like the resolutions of
// definitions, while no entry has been inserted or removed (an entry keeps
// its place for life); the values are read from the entries at every use,
// so a cell that changes between T_FREE and a value needs no upkeep.
struct VariablePlace {
  uint64_t links;
  uint64_t owner;  // symbol, slot and context object, compared as one
  Value* cell;
  Value* own;
};
constexpr uint32_t kVariablePlaces = 1024;
VariablePlace variablePlaces[kVariablePlaces];

uint64_t placeOwner(uint16_t symbol) {
  const Process* p = currentProcess;
  return symbol | static_cast<uint64_t>(static_cast<uint16_t>(p->slot)) << 16 |
         static_cast<uint64_t>(contextObject(p->context)) << 32;
}

Value* entryOrNull(int16_t e) { return e == 0 ? nullptr : entryValue(e); }

// The place kept for the name, or nullptr when it has to be found again.
inline const VariablePlace* keptPlace(const Value* name) {
  uint16_t symbol = wordSymbol(name);
  const VariablePlace& v = variablePlaces[symbol & (kVariablePlaces - 1)];
  if (v.links == entryLinks && v.owner == placeOwner(symbol)) [[likely]]
    return &v;
  return nullptr;
}

// Finds the name's place again; the lookups then find it kept.
[[gnu::noinline]] void findPlace(const Value* name) {
  Process* p = currentProcess;
  uint16_t symbol = wordSymbol(name);
  Value* cell = entryOrNull(findEntryId(symbol, p->slot));
  Value* own = entryOrNull(findEntryId(symbol, variableKey(contextObject(p->context))));
  variablePlaces[symbol & (kVariablePlaces - 1)] = VariablePlace{entryLinks, placeOwner(symbol), cell, own};
}

// An entry's value unless there is none or it holds nothing.
const Value* heldValue(const Value* v) { return v == nullptr || v->type == T_NOTHING ? nullptr : v; }

// The last of the three scopes.
[[gnu::noinline]] const Value* senderValue(const Value* name) {
  return heldValue(entryOrNull(findEntry(name, variableKey(contextObject(currentProcess->senderContext)))));
}

}  // namespace

namespace {

// The lookups below with the place found again, entered by a jump so
// that their kept roads need no frame.
[[gnu::noinline]] const Value* valueAfterFinding(const Value* name) {
  findPlace(name);
  return valueByPlace(name);
}

[[gnu::noinline]] Value* writeTargetAfterFinding(const Value* name) {
  findPlace(name);
  return writeTargetByPlace(name);
}

}  // namespace

const Value* valueByPlace(const Value* name) {
  const VariablePlace* v = keptPlace(name);
  if (v == nullptr) [[unlikely]]
    return valueAfterFinding(name);
  if (v->cell != nullptr && v->cell->type != T_FREE) return v->cell;
  if (const Value* own = heldValue(v->own)) return own;
  return senderValue(name);
}

Value* writeTargetByPlace(const Value* name) {
  const VariablePlace* v = keptPlace(name);
  if (v == nullptr) [[unlikely]]
    return writeTargetAfterFinding(name);
  if (v->cell != nullptr && v->cell->type != T_FREE) return v->cell;
  return v->own;
}

Value* cellByPlace(const Value* name) {
  const VariablePlace* v = keptPlace(name);
  if (v != nullptr && v->cell != nullptr) return v->cell;
  // The search just before the insertion leaves the bucket it goes into.
  int32_t key = currentProcess->slot;
  int16_t e = findEntry(name, key);
  if (e == 0) {
    Value unbound{T_FREE, 0, 0};
    e = insertEntry(&unbound, name, key);
  }
  return entryValue(e);
}

namespace {

// readVariable past the entry memo, entered by a jump so that the memo's
// road needs no frame.
[[gnu::noinline]] void readByPlace(const Value* name, Value* dst) {
  if (const Value* found = valueByPlace(name)) {
    copyValue(found, dst);
    return;
  }
  setValue(T_NOTHING, 0, 0, dst);
}

}  // namespace

void readVariable(const Value* name, Value* dst) {
  if (const Value* cell = boundCell(rememberedCell(name))) [[likely]] {
    copyValue(cell, dst);
    return;
  }
  readByPlace(name, dst);
}

void writeVariable(const Value* name, const Value* value) {
  if (Value* target = variableToWrite(name)) [[likely]] {
    copyValue(value, target);
    return;
  }
  putProperty(value, name, variableKey(contextObject(currentProcess->context)));
}

// A new local joins the innermost frame as its last bound name: the frame
// and everything above it move up by two entries to make room.
void bindLocal(const Value* name, const Value* value) {
  Process* p = currentProcess;
  int32_t top = procedureFrameTop();
  if (top == 0) raiseError(ERR_ONLY_IN_PROC);
  ProcedureFrame frame = frameBelow(top);
  if (frameBinds(frame, *name)) {
    copyValue(value, bindingCell(name));
    return;
  }
  int32_t n = frame.inputCount();
  Value word = *name;  // the name may lie in the stack region that moves
  while (stackTop() + 2 > stackCapacity()) extendStack();
  // The frames opened inside the body move up by two entries.
  for (int32_t index = p->frameBase; index != top;) {
    Value* marker = &stackBase()[index - 1];
    index = static_cast<int32_t>(marker->data);
    marker->data += 2;
  }
  ProcedureFrame grown{frame.marker + 2};
  size_t above = static_cast<size_t>(stackTop() - frame.countIndex());  // count to top
  std::memmove(grown.entry(grown.countIndex()), frame.entry(frame.countIndex()), sizeof(Value) * above);
  grown.entry(grown.countIndex())->data = static_cast<uint32_t>(n + 1);
  std::memmove(grown.entry(grown.nameIndex(0, n + 1)), frame.entry(frame.nameIndex(0, n)),
               sizeof(Value) * static_cast<size_t>(n));
  *grown.entry(grown.nameIndex(n, n + 1)) = word;
  Value* cell = bindingCell(&word);
  *grown.entry(grown.oldValueIndex(n, n + 1)) = *cell;
  *cell = Value{0, 0, 0};
  copyValue(value, cell);
  setStackTop(stackTop() + 2);
  p->frameBase = static_cast<int16_t>(p->frameBase + 2);
}

void setDefinitionFlag(const Value* word, int32_t key, uint32_t bits) {
  if ((bits & kTraceBit) != 0) traceBitSeen = true;
  Value* v = bindingUnder(word, key);
  if (v == nullptr) raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, word);
  if (v->type == T_LIST && remainingCount(v) > 0)
    listItem(v, v->aux)->data |= bits;
  else if (v->type == T_PRIMITIVE || v->type == T_SPECIAL || v->type == T_NARY)
    v->aux |= bits;
}

void clearDefinitionFlag(const Value* word, int32_t key, uint32_t mask) {
  Value* v = bindingUnder(word, key);
  if (v == nullptr) return;
  if (v->type == T_LIST && remainingCount(v) > 0)
    listItem(v, v->aux)->data &= mask;
  else if (v->type == T_PRIMITIVE || v->type == T_SPECIAL || v->type == T_NARY)
    v->aux &= mask;
}

// ---- Entering -------------------------------------------------------------

namespace {

// The body is the definition in reg_result (whose reference passes to it)
// past its count word and n input names; the caller's word becomes the
// procedure.
[[gnu::always_inline]] inline void setBody(Process* p, uint32_t n) {
  Value body = reg_result;
  reg_result = Value{0, 0, 0};
  body.aux += 1 + n;
  if (static_cast<int32_t>(body.aux) >= nodeTable[body.data].length) {
    releaseValue(body);
    body = Value{0, 0, 0};
  }
  p->instructions = body;
  p->procedure = p->callWord;
  retainValue(p->procedure);
}

// Whether the entry is traced, stops at a break point or is a tail call.
inline bool entryToAnnounce(const Process* p) {
  return (printTable.traceFlag | (p->pending & (kTraceBit | kBreakBit | kTailCallBit))) != 0;
}

// What follows the binding when the entry is traced, stops at a break
// point or is a tail call.
void announceEntry(bool tail) {
  Process* p = currentProcess;
  if (printTable.traceFlag != 0) writeTraceLine();
  if (tail) p->pending |= kTailCallBit;
  if ((p->pending & kTraceBit) != 0) {
    traceBitSeen = true;
    if (p->signal == 0) {
      startHook();
      return;
    }
  }
  stateAfterTraceStart();
}

// The running frame takes the inputs and the new body, which starts
// after a switch point, as a body entered anew would after its first
// instruction.
void enterByTailCall(uint32_t n) {
  Process* p = currentProcess;
  bindTail(n);
  releaseValue(p->instructions);
  releaseValue(p->procedure);
  setBody(p, n);
  if (entryToAnnounce(p)) [[unlikely]] {
    announceEntry(true);
    return;
  }
  setValue(T_NOTHING, 0, 0, &reg_result);
  pushState(S_EndOfTailBody);
  switchPoint();
}

// The body starts, or first the trace line, the trace hook or the break
// loop.
[[gnu::always_inline]] inline void beginBody(Process* p) {
  if (entryToAnnounce(p)) [[unlikely]] {
    announceEntry(false);
    return;
  }
  pushState(S_EndOfBody);
  nextInstruction();
}

// Entering from the k-th input on, where the room has to be made first,
// the entry memo lacks a binding cell or the name is not a word (which
// puts back the inputs bound before the error); see enterWithFrame.
[[gnu::noinline]] void enterFrom(uint32_t n, int32_t k) {
  Process* p = currentProcess;
  int32_t count = static_cast<int32_t>(n);
  try {
    checkNamesFrom(static_cast<uint32_t>(k), n);
  } catch (...) {
    putBackInputs(k, count);
    throw;
  }
  while (stackRoomBelow(count + 4)) extendStack();
  bindRemaining(listItem(&reg_result, nameIndex(0)), k, count);
  closeFrame(p, n);
  setBody(p, n);
  beginBody(p);
}

// Builds a ProcedureFrame over the n inputs on top of the stack: swaps each
// into its name's binding cell (its entry keeps the old value), then the
// names, the count and the caller's instructions and procedure go on top.
// The room is made first, growing the stack as the pushes one by one
// would; a binding cell that cannot be made puts back the inputs already
// swapped, so a failed entry leaves every variable as it was and the
// inputs where they were. Past the growth nothing allocates a Node, so
// the addresses of the names and the entries stay good throughout. Every
// call on the common road is its last step, so it keeps to the registers.
[[gnu::always_inline]] inline void enterWithFrame(uint32_t n) {
  Process* p = currentProcess;
  int32_t count = static_cast<int32_t>(n);
  if (stackRoomBelow(count + 4)) [[unlikely]] {
    enterFrom(n, 0);
    return;
  }
  const Value* names = listItem(&reg_result, nameIndex(0));
  int32_t slot = p->slot;
  for (int32_t k = 0; k < count; ++k) {
    int16_t e = rememberedEntryId(wordSymbol(&names[k]), slot);
    if (e == 0 || !isNameType(names[k].type)) [[unlikely]] {
      enterFrom(n, k);
      return;
    }
    bindInput(entryValue(e), names[k], k, count);
  }
  closeFrame(p, n);
  setBody(p, n);  // the definition's reference passes to the body
  beginBody(p);
}

// In an object with its own namespace a call may be a tail call.
[[gnu::noinline]] void enterInOwnNamespace(uint32_t n) {
  if (!tailCallApplies(n)) {
    enterWithFrame(n);
    return;
  }
  checkNamesFrom(0, n);
  enterByTailCall(n);
}

}  // namespace

void enterProcedure() {
  uint32_t n = checkedInputCount();
  if ((objectId() & OWN_NAMESPACE) != 0) [[unlikely]] {
    enterInOwnNamespace(n);
    return;
  }
  enterWithFrame(n);
}

void stateAfterTraceStart() {
  if ((currentProcess->pending & kBreakBit) != 0) {
    enterBreakLoop(S_BreakThenProcedure);
    return;
  }
  startBody();
}

void stateBreakThenProcedure() { startBody(); }

void stateTraceStartDone() {
  Process* p = currentProcess;
  popValue(&p->context);
  // The hook's own error was caught and is not shown; a stop goes on.
  if (p->signal != ERR_STOP) p->signal = 0;
  popState();
}

// ---- Returning ------------------------------------------------------------

void stateStop() {
  requireProcedure();
  setValue(T_NOTHING, 0, 0, &reg_result);
  returnFromBody();
}

void stateOutput() {
  requireProcedure();
  popValue(&reg_result);
  returnFromBody();
}

void stateEndOfBody() { returnFromBody(); }

void stateReturnAfterTrace() {
  unwindToProcedure();
  finishWithValue();
}

void stateTraceEndDone() {
  Process* p = currentProcess;
  // The template would hold the traced output until the next trace end.
  if (remainingCount(&traceEndTemplate) >= 6) setTemplateNumber(&traceEndTemplate, 5, 0);
  popValue(&p->context);
  popValue(&reg_result);
  int32_t saved = popInt();
  // The hook's own error was caught and is not shown; a stop goes on.
  if (p->signal != ERR_STOP) p->signal = static_cast<int16_t>(saved);
  popState();
}
