// Primitive registration: the four kinds of binding, the tables of handler
// routines their data words index, the kernel's fixed registration order
// with its fixed words and trace templates, and the gathering and checking
// of the family rows every name is bound from.
#include "kernel/prims/registry.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "kernel/eval/states.h"
#include "kernel/prims/families.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/reader.h"

Value traceStartTemplate{0, 0, 0};
Value traceEndTemplate{0, 0, 0};

// The kernel's order. Shared handlers (diff, difference and -; = and
// equal?; ...) come from the families: each name has its own row there.
// The special forms come last.
const char* const kernelPrimitiveOrder[] = {
    // arithmetic, comparison and logic
    "hexout", "sum", "+", "diff", "difference", "-", "product", "quotient", "/", "mul", "*", "=",
    "equal?", "identical?", ">", ">>", "greater?", "<", "<<", "less?", "1+", "minus", "int",
    "round", "remainder", "div", "sqrt", "cos", "sin", "tan", "abs", "power", "arctan", "pi", "exp",
    "ln", "log", "atan2", "random", ".rerandom", "rerandom", "and", "or", "not", "eq", "number?",
    "hw", "lw", "extend", "elw", "ehw", "min", "max", "logand", "logior", "logxor", "lsh",
    // reflection
    "primitives",
    // names
    "copydef", "names", "clearnames", "clearname", "local",
    // words and lists
    "ascii", "makelist", "makestring", "copylist", "removeitempos", "insertitem", "removeitem",
    "itempos", "member?", "reverse", "setitem", "setnth", "word?", "list?", "name?", "se",
    "sentence", "list", "first", "last", "butfirst", "lowercase", "bf", "butlast", "bl", "fput",
    "lput", "item", "nth", "char", "alphaless?", "count", "empty?", "word", "#word", ".word",
    "readfromstring", "readmemory", "parse", "string", "bstring", "bparse", "unparse", "primitive?",
    // names
    "gmake", "gthing", "gname?",
    // words
    "numtostring", "stringtonum",
    // names
    "make", "name", "thing", "defined?", "define", "rthing", "rmake", "rremove", "eraseproc",
    // the value store
    "recycle", "space", "freespace",
    // native memory
    "malloc", "memcpy", "memset", "replacchars", "removelf", "free", "sym", "offset", "type",
    "hash", "dd", "ed", "dl", "el", "dw", "ew", "db", "eb", "ds", "es", "esl", "strlen",
    // objects
    "who", "sender", "object", "clone", "kill-object", "object?",
    // reflection
    "setspecialsym", "true", "false", "!", "bpt", "trace", "untrace", "readstring", "evalstring",
    "eraseproclist", "proclist", "evalcore",
    // the TCP channel and the serial port
    ".tcpinit", ".debug", ".serialinit", ".setbaud", ".rtsenable", "sendl", "send", ".recc",
    ".send", ".clearcom",
    // errors
    "getstringerror", "stringaddr", "errorsym", "errormessage", "error", "coreerrormessage",
    "stringrecord",
    // processes
    "launch", "pask", "pwho", "pause#", "resume#", "paused?", "pstop#", "startup-message", "ppause",
    "pcontinue",
    // objects
    "set", "get",
    // processes
    "#", "availprocess?",
    // reflection
    "expected-to-output?", "getnargs", "getarglist", "setdelay", "plugin?", "systemtrace",
    "casingaddr",
    // the special forms
    "(", ")", "goto", "pause", "co", "repeat", "run", "if", "ifelse", "stop", "output", "op", "let",
    "dispatch", "selectq", "ask", ".ask", "carefully", "loop", "dotimes", "dolist", "waituntil",
    "lock", "unlock", "askl", ".prim", "unwind-protect", "core-core",
};
const int32_t kernelPrimitiveCount = static_cast<int32_t>(std::size(kernelPrimitiveOrder));

// Index 0 of each table is never handed out, so a zero data word names no
// routine. A handler keeps its index for the life of the process: the
// tables are not cleared when the kernel is rebuilt, and a routine already
// present is found again rather than added twice.
PrimitiveHandler primitiveHandlers[kHandlerSlots];
NaryHandler naryHandlers[kHandlerSlots];
uint32_t primitiveHandlerCount = 1;
uint32_t naryHandlerCount = 1;

namespace {

constexpr int kHostFamilySlots = 16;  // one per host service file
const PrimitiveTable* hostKernelFamilies[kHostFamilySlots];
int hostKernelFamilyCount = 0;

template <typename Handler>
uint32_t indexIn(Handler handler, Handler* table, uint32_t& count) {
  for (uint32_t i = 1; i < count; ++i)
    if (table[i] == handler) return i;
  if (count == kHandlerSlots) raiseError(ERR_OUT_OF_SPACE);
  table[count] = handler;
  return count++;
}

// Interns the name into reg_result, builds the binding in reg_second and
// stores it, replacing an earlier binding under the key.
void bind(const char* name, uint32_t type, int16_t count, uint32_t data, int32_t key) {
  setValue(T_WORD, 0, internSymbol(name), &reg_result);
  setValue(type, static_cast<uint32_t>(static_cast<int32_t>(count)), data, &reg_second);
  putProperty(&reg_second, &reg_result, key);
}

void fillSpecialWords() {
  static const char* const fixed[] = {"make-object", "object", "define", "", "sys", "core", "prim",
                                      ".prim", ")", "(", "true", "false", "end"};
  for (int s = 0; s < 4; ++s) specialWords[SW_TRUE + s] = internSymbol("true");
  for (int s = 0; s < 4; ++s) specialWords[SW_FALSE + s] = internSymbol("false");
  for (int s = 0; s < 8; ++s) specialWords[SW_END + s] = internSymbol("end");
  for (int s = 0; s < 8; ++s) specialWords[SW_TO + s] = internSymbol("to");
  for (int s = 0; s < 13; ++s) specialWords[SW_MAKE_OBJECT + s] = internSymbol(fixed[s]);
}

void readTemplate(const char* text, Value* dst) {
  readText(text);
  moveValue(&reg_result, dst);
}

const PrimitiveTable* const kernelFamilies[] = {
    &arithmeticPrimitives, &listPrimitives,   &wordPrimitives,    &namePrimitives,
    &reflectionPrimitives, &storePrimitives,  &objectPrimitives,  &processPrimitives,
    &specialFormPrimitives,
};

// ---- Gathering and checking the rows ---------------------------------

// The one row each name is bound from, and whether it has been bound.
struct GatheredRow {
  const PrimitiveRow* row;
  bool hostName;
  bool bound;
};
std::unordered_map<std::string_view, GatheredRow> gatheredRows;

[[noreturn]] void tableFault(const char* name, const char* fault) {
  std::fprintf(stderr, "logokernel: fault in the primitive tables: \"%s\" %s\n", name, fault);
  std::abort();
}

// The host's names are gathered last: a row of another family that is
// already there stands in for the host-name row of its name.
void gather(const PrimitiveTable* table, bool hostName) {
  for (int32_t i = 0; i < table->count; ++i) {
    const PrimitiveRow& row = table->rows[i];
    if (row.name == nullptr || row.name[0] == '\0') tableFault("", "names a row without a name");
    auto [at, added] = gatheredRows.try_emplace(row.name, GatheredRow{&row, hostName, false});
    bool stoodIn = hostName && !at->second.hostName;
    if (!added && !stoodIn) tableFault(row.name, "has two rows");
  }
}

void gatherAllRows() {
  gatheredRows.clear();
  for (const PrimitiveTable* table : kernelFamilies) gather(table, false);
  for (int i = 0; i < hostKernelFamilyCount; ++i) gather(hostKernelFamilies[i], false);
  gather(&hostNamePrimitives, true);
}

// What is wrong with the row's fields for its kind, or nullptr. Exactly
// one of handler, n-ary handler and state is set (no state is 0).
const char* rowFault(const PrimitiveRow& row) {
  if (row.kind != PK_INFIX && row.inputs < 0) return "has a negative input count";
  switch (row.kind) {
    case PK_ORDINARY:
    case PK_INFIX:
      if (row.handler == nullptr) return "has no handler";
      break;
    case PK_NARY:
      if (row.nary == nullptr) return "is n-ary without an n-ary handler";
      break;
    case PK_SPECIAL:
      if (!isSpecialFormState(static_cast<uint32_t>(row.state)))
        return "is a special form without a special-form state";
      break;
    default:
      return "has no kind of binding";
  }
  int fields = (row.handler != nullptr) + (row.nary != nullptr) + (row.state != 0);
  return fields == 1 ? nullptr : "sets the fields of another kind of binding";
}

void registerRow(const PrimitiveRow& row) {
  switch (row.kind) {
    case PK_ORDINARY: registerPrimitive(row.name, row.inputs, row.handler); return;
    case PK_NARY: registerNary(row.name, row.inputs, row.nary); return;
    case PK_INFIX: registerInfix(row.name, row.inputs, row.handler); return;
    case PK_SPECIAL: registerSpecial(row.name, row.inputs, row.state); return;
  }
}

}  // namespace

uint32_t handlerIndex(PrimitiveHandler handler) {
  return indexIn(handler, primitiveHandlers, primitiveHandlerCount);
}

uint32_t naryIndex(NaryHandler handler) { return indexIn(handler, naryHandlers, naryHandlerCount); }

void registerPrimitive(const char* name, int16_t inputs, PrimitiveHandler handler) {
  bind(name, T_PRIMITIVE, inputs, handlerIndex(handler), PROP_PRIMITIVE);
}

void registerNary(const char* name, int16_t defaultInputs, NaryHandler handler) {
  bind(name, T_NARY, defaultInputs, naryIndex(handler), PROP_PRIMITIVE);
}

void registerInfix(const char* name, int16_t precedence, PrimitiveHandler handler) {
  bind(name, T_PRIMITIVE, precedence, handlerIndex(handler), PROP_INFIX);
}

void registerSpecial(const char* name, int16_t inputs, int32_t state) {
  bind(name, T_SPECIAL, inputs, static_cast<uint32_t>(state), PROP_PRIMITIVE);
}

void addHostKernelFamily(const PrimitiveTable* table) {
  for (int i = 0; i < hostKernelFamilyCount; ++i)
    if (hostKernelFamilies[i] == table) return;
  const char* first = table->count > 0 ? table->rows[0].name : "";
  if (hostKernelFamilyCount == kHostFamilySlots) tableFault(first, "opens one host family too many");
  hostKernelFamilies[hostKernelFamilyCount++] = table;
}

void removeHostKernelFamily(const PrimitiveTable* table) {
  for (int i = 0; i < hostKernelFamilyCount; ++i) {
    if (hostKernelFamilies[i] != table) continue;
    for (int j = i + 1; j < hostKernelFamilyCount; ++j) hostKernelFamilies[j - 1] = hostKernelFamilies[j];
    --hostKernelFamilyCount;
    return;
  }
}

void registerNamedPrimitive(const char* name) {
  auto at = gatheredRows.find(name);
  if (at == gatheredRows.end()) tableFault(name, "is in a registration order but has no row");
  GatheredRow& gathered = at->second;
  if (gathered.bound) tableFault(name, "is registered twice");
  if (const char* fault = rowFault(*gathered.row)) tableFault(name, fault);
  gathered.bound = true;
  registerRow(*gathered.row);
}

void finishPrimitiveRegistration() {
  for (const auto& [name, gathered] : gatheredRows)
    if (!gathered.bound) tableFault(gathered.row->name, "has a row no registration order names");
}

void registerKernelPrimitives() {
  fillSpecialWords();
  // The arena was rebuilt under the old templates: forget, never release.
  traceStartTemplate = Value{0, 0, 0};
  traceEndTemplate = Value{0, 0, 0};
  readTemplate("TraceStart 0 0 0", &traceStartTemplate);
  readTemplate("TraceEnd 0 0 0 0 0", &traceEndTemplate);
  gatherAllRows();
  for (const char* name : kernelPrimitiveOrder) registerNamedPrimitive(name);
}
