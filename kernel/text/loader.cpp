// The definition loader: finds the definitions of a text line by line and
// stores them; every other line is passed over, nothing is run.
//
// A stored procedure is a list: a counter cell (T_NUMBER, aux 0, the input
// count in data), the input items of the title line, then the body's items
// with the line structure flattened away.
#include "kernel/text/loader.h"

#include <cstring>

#include "kernel/guards.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

Value definedNames{0, 0, 0};

namespace {

constexpr int kLastProcedureSlot = SW_TO + 7;
constexpr int kLastEndSlot = SW_END + 7;

// definedNames is normalised however a strict load ends.
struct NamesGuard {
  NamesGuard() = default;
  ~NamesGuard() { normalizeEmpty(&definedNames); }
  NamesGuard(const NamesGuard&) = delete;
  NamesGuard& operator=(const NamesGuard&) = delete;
};

bool atEnd(const char* p) { return p >= reader.readEnd || *p == '\0'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

const char* skipBlanks(const char* p) {
  while (!atEnd(p) && isBlank(p)) p = nextChar(p);
  return p;
}

const char* lineEnd(const char* p) {
  while (!atEnd(p) && !isLineEnd(*p)) p = nextChar(p);
  return p;
}

// A carriage return and line feed pair is a line end and an empty line.
const char* nextLine(const char* p) {
  p = lineEnd(p);
  return atEnd(p) ? p : p + 1;
}

const char* slotText(int slot) { return symbolText(exactId(specialWords[slot])); }

// Whether the text at p is the word held in the slot, standing alone: the
// word must be followed by a line end, a blank or the end of the text.
bool slotWordAt(const char* p, int slot) {
  const char* word = slotText(slot);
  if (*word == '\0') return false;  // an emptied slot matches nothing
  if (!equalFoldedN(p, word, charCount(word))) return false;
  const char* after = p + std::strlen(word);
  return after >= reader.readEnd || *after == '\0' || isLineEnd(*after) || isBlank(after);
}

bool endWordAt(const char* p) {
  if ((kernelParams.definitionKey & OWN_NAMESPACE) == 0) return slotWordAt(p, SW_PLAIN_END);
  for (int s = SW_END; s <= kLastEndSlot; ++s)
    if (slotWordAt(p, s)) return true;
  return false;
}

// Words carry their SymbolId in data; anything else cannot be a name.
bool carriesSymbol(const Value* v) { return v->type == T_WORD || v->type == T_QUOTED || v->type == T_DOTS; }

bool isListItem(const Value* v) { return v->type == T_LIST || v->type == T_EMPTY; }

// An item of a make-object or object line as a plain word; any other item
// is refused as "@ does not like # as input".
void asNameWord(const Value* item, Value* dst) {
  if (!carriesSymbol(item)) raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, item);
  setValue(T_WORD, 0, item->data, dst);
}

// The T_OBJECT binding of a name, raising ErrorCode 10 when it has none.
Value objectBinding(const Value* name) {
  Value binding{0, 0, 0};
  getProperty(name, &binding, PROP_OBJECT);
  if (binding.type != T_OBJECT) raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, name);
  return binding;
}

void readNameItem(Value* dst) {
  readNext();
  asNameWord(&reg_scratch, dst);
}

void appendCounter(Value* list, uint32_t count) {
  Value counter{T_NUMBER, 0, count};
  appendValue(&counter, list);
}

// ---- the lines of loadDefinitions ----

// The inputs counted by readDefinition in the list in reg_result.
bool tooManyInputs() {
  return static_cast<int32_t>(nodeSlots(reg_result.data)[0].data) > kMaxProcedureInputs;
}

void procedureLines() {
  const char* endAt = findEndLine();
  readDefinition(endAt);
  if (carriesSymbol(&reg_second) && !tooManyInputs())
    putProperty(&reg_result, &reg_second, kernelParams.definitionKey);
  reader.readPos = endAt;
}

// make-object name prototype: a fresh key serves as both keys of the new
// object, which starts with the prototype's procedures and variables
// unless the prototype is "sys".
void makeObjectLine() {
  Value name{0, 0, 0};
  Value prototype{0, 0, 0};
  readNameItem(&name);
  readNameItem(&prototype);
  int32_t key = takeObjectKey();
  // Until the name is bound, a failure takes back the key and whatever
  // was copied under it.
  Undo giveBack([key] { removeKey(key); });
  Value binding = objectBinding(&prototype);
  if (static_cast<int32_t>(contextObject(binding)) != PROP_PRIMITIVE)
    copyObjectProperties(static_cast<int32_t>(contextObject(binding)), key);
  releaseNamedObject(&name, key);
  bindObject(&name, key, key);
  giveBack.dismiss();
  kernelParams.definitionKey = key;
}

// object name: later definitions go to that object's procedures. The name
// must stand on the same line.
void objectLine() {
  Value name{0, 0, 0};
  {
    Restore<const char*> guard(reader.readEnd);  // however the reading in between ends
    reader.readEnd = lineEnd(reader.readPos);
    readNameItem(&name);
  }
  kernelParams.definitionKey = static_cast<int32_t>(contextKey(objectBinding(&name)));
}

// define name [inputs] [body]: the items may run on over later lines. A
// line whose name is no word or whose other items are no lists defines
// nothing.
void defineLine() {
  readNext();
  moveValue(&reg_scratch, &reg_second);
  readNext();
  moveValue(&reg_scratch, &reg_cond);
  readNext();
  if (!carriesSymbol(&reg_second) || !isListItem(&reg_cond) || !isListItem(&reg_scratch)) return;
  int32_t inputs = reg_cond.type == T_LIST ? nodeTable[reg_cond.data].length - static_cast<int32_t>(reg_cond.aux) : 0;
  if (inputs > kMaxProcedureInputs) return;
  newList(&reg_result, 0, T_LIST);
  appendCounter(&reg_result, static_cast<uint32_t>(remainingCount(&reg_cond)));
  if (reg_cond.type == T_LIST) appendRest(&reg_cond, &reg_result);
  if (reg_scratch.type == T_LIST) appendRest(&reg_scratch, &reg_result);
  putProperty(&reg_result, &reg_second, kernelParams.definitionKey);
}

// ---- the checks of loadCoreDefinitions, in their order ----

void storeCoreDefinition(int32_t key) {
  if (reg_second.type != T_WORD) raiseErrorWith(ERR_INVALID_INPUT_RESULT, &reg_second);
  if (tooManyInputs()) raiseErrorWith(ERR_DOES_NOT_LIKE_RESULT, &reg_second);
  Value earlier{0, 0, 0};
  getProperty(&reg_second, &earlier, key);
  bool used = earlier.type != T_NOTHING;
  clearValue(&earlier);
  if (used) raiseError(ERR_ALREADY_USED_SECOND);
  putProperty(&reg_result, &reg_second, key);
  appendValue(&reg_second, &definedNames);
}

// Reported only after the procedure is stored and listed.
void checkBalance() {
  if (reader.bracketDepth < 0) raiseError(ERR_MISSING_OPEN_SECOND);
  if (reader.bracketDepth > 0) raiseError(ERR_MISSING_CLOSE_SECOND);
  if (reader.barMissing != 0) raiseError(ERR_MISSING_BAR_SECOND);
}

}  // namespace

void resetDefinedNames() { definedNames = Value{0, 0, 0}; }

int findDefinitionStart() {
  for (;;) {
    reader.readPos = skipBlanks(reader.readPos);
    if (atEnd(reader.readPos)) return 0;
    for (int s = SW_TO; s <= SW_DEFINE; ++s)
      if (slotWordAt(reader.readPos, s)) return s;
    reader.readPos = nextLine(reader.readPos);
  }
}

const char* findEndLine() {
  bool indented = (kernelParams.definitionKey & OWN_NAMESPACE) != 0;
  const char* p = reader.readPos;
  for (;;) {
    p = lineEnd(p);
    if (atEnd(p)) return p;  // no end line: the rest of the text is the body
    ++p;
    if (indented) p = skipBlanks(p);
    if (endWordAt(p)) return p;
  }
}

void readDefinition(const char* endAt) {
  Restore<const char*> guard(reader.readEnd);  // however the reading in between ends
  const char* titleEnd = lineEnd(reader.readPos);
  reader.readEnd = titleEnd;
  newList(&reg_result, 0, T_LIST);
  appendCounter(&reg_result, 0);
  readNext();
  moveValue(&reg_scratch, &reg_second);
  for (readNext(); reg_scratch.type != T_EMPTY; readNext()) {
    normalizeEmpty(&reg_scratch);
    appendValue(&reg_scratch, &reg_result);
    ++nodeSlots(reg_result.data)[0].data;
  }
  // A title line that ends the text has an empty body.
  reader.readPos = atEnd(titleEnd) ? titleEnd : titleEnd + 1;
  reader.readEnd = endAt;
  for (readNext(); reg_scratch.type != T_EMPTY; readNext()) {
    normalizeEmpty(&reg_scratch);
    appendValue(&reg_scratch, &reg_result);
  }
}

void loadDefinitions(const char* text) {
  ReadScope scope(text);  // a private copy: the text may move, an error may unwind
  for (int slot = findDefinitionStart(); slot != 0; slot = findDefinitionStart()) {
    reader.readPos += std::strlen(slotText(slot));
    if (slot <= kLastProcedureSlot)
      procedureLines();
    else if (slot == SW_MAKE_OBJECT)
      makeObjectLine();
    else if (slot == SW_OBJECT)
      objectLine();
    else
      defineLine();
  }
}

void loadCoreDefinitions(const char* text, int32_t key) {
  ReadScope scope(text);  // a private copy: the text may move, an error may unwind
  NamesGuard names;
  newList(&definedNames, 0, T_LIST);
  for (int slot = findDefinitionStart(); slot != 0; slot = findDefinitionStart()) {
    reader.readPos += std::strlen(slotText(slot));
    if (slot > kLastProcedureSlot) continue;
    const char* endAt = findEndLine();
    reader.bracketDepth = 0;
    reader.barMissing = 0;
    readDefinition(endAt);
    storeCoreDefinition(key);
    checkBalance();
    reader.readPos = endAt;
  }
}
