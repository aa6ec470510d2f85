// Primitive registration: the four kinds of binding, the tables of handler
// routines their data words index, and the kernel's fixed registration
// order with its fixed words and trace templates.
#include "kernel/prims/registry.h"

#include <cstring>
#include <iterator>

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
const KernelPrimitive kernelPrimitiveOrder[] = {
    {"hexout", PK_ORDINARY, 1, 0},
    {"sum", PK_NARY, 2, 0},
    {"+", PK_INFIX, -2, 0},
    {"diff", PK_ORDINARY, 2, 0},
    {"difference", PK_ORDINARY, 2, 0},
    {"-", PK_INFIX, -2, 0},
    {"product", PK_NARY, 2, 0},
    {"quotient", PK_ORDINARY, 2, 0},
    {"/", PK_INFIX, -3, 0},
    {"mul", PK_ORDINARY, 2, 0},
    {"*", PK_INFIX, -3, 0},
    {"=", PK_INFIX, -1, 0},
    {"equal?", PK_ORDINARY, 2, 0},
    {"identical?", PK_ORDINARY, 2, 0},
    {">", PK_INFIX, -1, 0},
    {">>", PK_ORDINARY, 2, 0},
    {"greater?", PK_ORDINARY, 2, 0},
    {"<", PK_INFIX, -1, 0},
    {"<<", PK_ORDINARY, 2, 0},
    {"less?", PK_ORDINARY, 2, 0},
    {"1+", PK_ORDINARY, 1, 0},
    {"minus", PK_ORDINARY, 1, 0},
    {"int", PK_ORDINARY, 1, 0},
    {"round", PK_ORDINARY, 1, 0},
    {"remainder", PK_ORDINARY, 2, 0},
    {"div", PK_ORDINARY, 2, 0},
    {"sqrt", PK_ORDINARY, 1, 0},
    {"cos", PK_ORDINARY, 1, 0},
    {"sin", PK_ORDINARY, 1, 0},
    {"tan", PK_ORDINARY, 1, 0},
    {"abs", PK_ORDINARY, 1, 0},
    {"power", PK_ORDINARY, 2, 0},
    {"arctan", PK_ORDINARY, 1, 0},
    {"pi", PK_ORDINARY, 0, 0},
    {"exp", PK_ORDINARY, 1, 0},
    {"ln", PK_ORDINARY, 1, 0},
    {"log", PK_ORDINARY, 1, 0},
    {"atan2", PK_ORDINARY, 2, 0},
    {"random", PK_ORDINARY, 1, 0},
    {".rerandom", PK_ORDINARY, 1, 0},
    {"rerandom", PK_ORDINARY, 0, 0},
    {"and", PK_NARY, 2, 0},
    {"or", PK_NARY, 2, 0},
    {"not", PK_ORDINARY, 1, 0},
    {"eq", PK_ORDINARY, 2, 0},
    {"number?", PK_ORDINARY, 1, 0},
    {"hw", PK_ORDINARY, 1, 0},
    {"lw", PK_ORDINARY, 1, 0},
    {"extend", PK_ORDINARY, 1, 0},
    {"elw", PK_ORDINARY, 1, 0},
    {"ehw", PK_ORDINARY, 1, 0},
    {"min", PK_ORDINARY, 2, 0},
    {"max", PK_ORDINARY, 2, 0},
    {"logand", PK_ORDINARY, 2, 0},
    {"logior", PK_ORDINARY, 2, 0},
    {"logxor", PK_ORDINARY, 2, 0},
    {"lsh", PK_ORDINARY, 2, 0},
    {"primitives", PK_ORDINARY, 1, 0},
    {"copydef", PK_ORDINARY, 4, 0},
    {"names", PK_ORDINARY, 1, 0},
    {"clearnames", PK_ORDINARY, 1, 0},
    {"clearname", PK_ORDINARY, 2, 0},
    {"local", PK_ORDINARY, 1, 0},
    {"ascii", PK_ORDINARY, 1, 0},
    {"makelist", PK_ORDINARY, 1, 0},
    {"makestring", PK_ORDINARY, 1, 0},
    {"copylist", PK_ORDINARY, 1, 0},
    {"removeitempos", PK_ORDINARY, 2, 0},
    {"insertitem", PK_ORDINARY, 3, 0},
    {"removeitem", PK_ORDINARY, 2, 0},
    {"itempos", PK_ORDINARY, 2, 0},
    {"member?", PK_ORDINARY, 2, 0},
    {"reverse", PK_ORDINARY, 1, 0},
    {"setitem", PK_ORDINARY, 3, 0},
    {"setnth", PK_ORDINARY, 3, 0},
    {"word?", PK_ORDINARY, 1, 0},
    {"list?", PK_ORDINARY, 1, 0},
    {"name?", PK_ORDINARY, 1, 0},
    {"se", PK_NARY, 2, 0},
    {"sentence", PK_NARY, 2, 0},
    {"list", PK_NARY, 2, 0},
    {"first", PK_ORDINARY, 1, 0},
    {"last", PK_ORDINARY, 1, 0},
    {"butfirst", PK_ORDINARY, 1, 0},
    {"lowercase", PK_ORDINARY, 1, 0},
    {"bf", PK_ORDINARY, 1, 0},
    {"butlast", PK_ORDINARY, 1, 0},
    {"bl", PK_ORDINARY, 1, 0},
    {"fput", PK_ORDINARY, 2, 0},
    {"lput", PK_ORDINARY, 2, 0},
    {"item", PK_ORDINARY, 2, 0},
    {"nth", PK_ORDINARY, 2, 0},
    {"char", PK_ORDINARY, 1, 0},
    {"alphaless?", PK_ORDINARY, 2, 0},
    {"count", PK_ORDINARY, 1, 0},
    {"empty?", PK_ORDINARY, 1, 0},
    {"word", PK_NARY, 2, 0},
    {"#word", PK_NARY, 2, 0},
    {".word", PK_ORDINARY, 2, 0},
    {"readfromstring", PK_ORDINARY, 1, 0},
    {"readmemory", PK_ORDINARY, 2, 0},
    {"parse", PK_ORDINARY, 1, 0},
    {"string", PK_ORDINARY, 1, 0},
    {"bstring", PK_ORDINARY, 1, 0},
    {"bparse", PK_ORDINARY, 1, 0},
    {"unparse", PK_ORDINARY, 1, 0},
    {"primitive?", PK_ORDINARY, 1, 0},
    {"gmake", PK_ORDINARY, 2, 0},
    {"gthing", PK_ORDINARY, 1, 0},
    {"gname?", PK_ORDINARY, 1, 0},
    {"numtostring", PK_ORDINARY, 1, 0},
    {"stringtonum", PK_ORDINARY, 1, 0},
    {"make", PK_ORDINARY, 2, 0},
    {"name", PK_ORDINARY, 2, 0},
    {"thing", PK_ORDINARY, 1, 0},
    {"defined?", PK_ORDINARY, 2, 0},
    {"define", PK_ORDINARY, 4, 0},
    {"rthing", PK_ORDINARY, 2, 0},
    {"rmake", PK_ORDINARY, 3, 0},
    {"rremove", PK_ORDINARY, 2, 0},
    {"eraseproc", PK_ORDINARY, 2, 0},
    {"recycle", PK_ORDINARY, 0, 0},
    {"space", PK_ORDINARY, 0, 0},
    {"freespace", PK_ORDINARY, 0, 0},
    {"malloc", PK_ORDINARY, 1, 0},
    {"memcpy", PK_ORDINARY, 3, 0},
    {"memset", PK_ORDINARY, 3, 0},
    {"replacchars", PK_ORDINARY, 2, 0},
    {"removelf", PK_ORDINARY, 2, 0},
    {"free", PK_ORDINARY, 1, 0},
    {"sym", PK_ORDINARY, 1, 0},
    {"offset", PK_ORDINARY, 1, 0},
    {"type", PK_ORDINARY, 1, 0},
    {"hash", PK_ORDINARY, 1, 0},
    {"dd", PK_ORDINARY, 2, 0},
    {"ed", PK_ORDINARY, 1, 0},
    {"dl", PK_ORDINARY, 2, 0},
    {"el", PK_ORDINARY, 1, 0},
    {"dw", PK_ORDINARY, 2, 0},
    {"ew", PK_ORDINARY, 1, 0},
    {"db", PK_ORDINARY, 2, 0},
    {"eb", PK_ORDINARY, 1, 0},
    {"ds", PK_ORDINARY, 2, 0},
    {"es", PK_ORDINARY, 1, 0},
    {"esl", PK_ORDINARY, 2, 0},
    {"strlen", PK_ORDINARY, 1, 0},
    {"who", PK_ORDINARY, 0, 0},
    {"sender", PK_ORDINARY, 0, 0},
    {"object", PK_ORDINARY, 1, 0},
    {"clone", PK_ORDINARY, 2, 0},
    {"kill-object", PK_ORDINARY, 1, 0},
    {"object?", PK_ORDINARY, 1, 0},
    {"setspecialsym", PK_ORDINARY, 2, 0},
    {"true", PK_ORDINARY, 0, 0},
    {"false", PK_ORDINARY, 0, 0},
    {"!", PK_ORDINARY, 1, 0},
    {"bpt", PK_ORDINARY, 2, 0},
    {"trace", PK_ORDINARY, 2, 0},
    {"untrace", PK_ORDINARY, 2, 0},
    {"readstring", PK_ORDINARY, 0, 0},
    {"evalstring", PK_ORDINARY, 1, 0},
    {"eraseproclist", PK_ORDINARY, 1, 0},
    {"proclist", PK_ORDINARY, 0, 0},
    {"evalcore", PK_ORDINARY, 2, 0},
    {".tcpinit", PK_ORDINARY, 0, 0},
    {".debug", PK_ORDINARY, 2, 0},
    {".serialinit", PK_ORDINARY, 2, 0},
    {".setbaud", PK_ORDINARY, 3, 0},
    {".rtsenable", PK_ORDINARY, 1, 0},
    {"sendl", PK_ORDINARY, 1, 0},
    {"send", PK_ORDINARY, 1, 0},
    {".recc", PK_ORDINARY, 0, 0},
    {".send", PK_ORDINARY, 1, 0},
    {".clearcom", PK_ORDINARY, 0, 0},
    {"getstringerror", PK_ORDINARY, 4, 0},
    {"stringaddr", PK_ORDINARY, 1, 0},
    {"errorsym", PK_ORDINARY, 0, 0},
    {"errormessage", PK_ORDINARY, 0, 0},
    {"error", PK_ORDINARY, 3, 0},
    {"coreerrormessage", PK_ORDINARY, 0, 0},
    {"stringrecord", PK_ORDINARY, 0, 0},
    {"launch", PK_ORDINARY, 1, 0},
    {"pask", PK_ORDINARY, 3, 0},
    {"pwho", PK_ORDINARY, 0, 0},
    {"pause#", PK_ORDINARY, 1, 0},
    {"resume#", PK_ORDINARY, 1, 0},
    {"paused?", PK_ORDINARY, 1, 0},
    {"pstop#", PK_ORDINARY, 1, 0},
    {"startup-message", PK_ORDINARY, 0, 0},
    {"ppause", PK_ORDINARY, 0, 0},
    {"pcontinue", PK_ORDINARY, 0, 0},
    {"set", PK_ORDINARY, 3, 0},
    {"get", PK_ORDINARY, 2, 0},
    {"#", PK_ORDINARY, 1, 0},
    {"availprocess?", PK_ORDINARY, 1, 0},
    {"expected-to-output?", PK_ORDINARY, 0, 0},
    {"getnargs", PK_ORDINARY, 2, 0},
    {"getarglist", PK_ORDINARY, 2, 0},
    {"setdelay", PK_ORDINARY, 1, 0},
    {"plugin?", PK_ORDINARY, 0, 0},
    {"systemtrace", PK_ORDINARY, 1, 0},
    {"casingaddr", PK_ORDINARY, 0, 0},
    {"(", PK_SPECIAL, 0, 31},
    {")", PK_SPECIAL, 0, 30},
    {"goto", PK_SPECIAL, 2, 33},
    {"pause", PK_SPECIAL, 0, 27},
    {"co", PK_SPECIAL, 0, 32},
    {"repeat", PK_SPECIAL, 2, 17},
    {"run", PK_SPECIAL, 1, 14},
    {"if", PK_SPECIAL, 2, 15},
    {"ifelse", PK_SPECIAL, 3, 16},
    {"stop", PK_SPECIAL, 0, 18},
    {"output", PK_SPECIAL, 1, 19},
    {"op", PK_SPECIAL, 1, 19},
    {"let", PK_SPECIAL, 1, 20},
    {"dispatch", PK_SPECIAL, 2, 21},
    {"selectq", PK_SPECIAL, 2, 22},
    {"ask", PK_SPECIAL, 2, 23},
    {".ask", PK_SPECIAL, 2, 23},
    {"carefully", PK_SPECIAL, 2, 25},
    {"loop", PK_SPECIAL, 1, 34},
    {"dotimes", PK_SPECIAL, 2, 35},
    {"dolist", PK_SPECIAL, 2, 36},
    {"waituntil", PK_SPECIAL, 1, 24},
    {"lock", PK_SPECIAL, 1, 37},
    {"unlock", PK_SPECIAL, 1, 38},
    {"askl", PK_SPECIAL, 2, 39},
    {".prim", PK_SPECIAL, 1, 41},
    {"unwind-protect", PK_SPECIAL, 2, 26},
    {"core-core", PK_SPECIAL, 2, 40},
};
const int32_t kernelPrimitiveCount = static_cast<int32_t>(std::size(kernelPrimitiveOrder));

namespace {

// Index 0 of each table is never handed out, so a zero data word names no
// routine. A handler keeps its index for the life of the process: the
// tables are not cleared when the kernel is rebuilt, and a routine already
// present is found again rather than added twice.
constexpr uint32_t kHandlerSlots = 1024;
PrimitiveHandler primitiveHandlers[kHandlerSlots];
NaryHandler naryHandlers[kHandlerSlots];
uint32_t primitiveHandlerCount = 1;
uint32_t naryHandlerCount = 1;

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
    &arithmeticPrimitives, &listPrimitives,   &wordPrimitives,   &namePrimitives,
    &reflectionPrimitives, &storePrimitives,  &objectPrimitives, &processPrimitives,
};

const PrimitiveRow* findRow(const char* name) {
  for (const PrimitiveTable* table : kernelFamilies)
    if (const PrimitiveRow* row = findPrimitiveRow(table, name)) return row;
  for (int i = 0; i < hostKernelFamilyCount; ++i)
    if (const PrimitiveRow* row = findPrimitiveRow(hostKernelFamilies[i], name)) return row;
  return nullptr;
}

void registerEntry(const KernelPrimitive& entry) {
  if (entry.kind == PK_SPECIAL) {
    registerSpecial(entry.name, entry.inputs, entry.code);
    return;
  }
  const PrimitiveRow* row = findRow(entry.name);
  if (entry.kind == PK_NARY) {
    NaryHandler handler = row != nullptr && row->nary != nullptr ? row->nary : primNotYetNary;
    registerNary(entry.name, entry.inputs, handler);
    return;
  }
  PrimitiveHandler handler = row != nullptr && row->handler != nullptr ? row->handler : primNotYet;
  if (entry.kind == PK_INFIX)
    registerInfix(entry.name, entry.inputs, handler);
  else
    registerPrimitive(entry.name, entry.inputs, handler);
}

}  // namespace

PrimitiveHandler primitiveHandlerAt(uint32_t index) {
  return index < primitiveHandlerCount ? primitiveHandlers[index] : nullptr;
}

NaryHandler naryHandlerAt(uint32_t index) {
  return index < naryHandlerCount ? naryHandlers[index] : nullptr;
}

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

void registerSpecial(const char* name, int16_t inputs, int32_t code) {
  bind(name, T_SPECIAL, inputs, static_cast<uint32_t>(code), PROP_PRIMITIVE);
}

const PrimitiveRow* findPrimitiveRow(const PrimitiveTable* table, const char* name) {
  for (int32_t i = 0; i < table->count; ++i)
    if (table->rows[i].name != nullptr && std::strcmp(table->rows[i].name, name) == 0)
      return &table->rows[i];
  return nullptr;
}

void addHostKernelFamily(const PrimitiveTable* table) {
  for (int i = 0; i < hostKernelFamilyCount; ++i)
    if (hostKernelFamilies[i] == table) return;
  if (hostKernelFamilyCount < kHostFamilySlots) hostKernelFamilies[hostKernelFamilyCount++] = table;
}

void primNotYet() { raiseError(ERR_DONT_KNOW_HOW); }

void primNotYetNary(int32_t) { raiseError(ERR_DONT_KNOW_HOW); }

void registerKernelPrimitives() {
  fillSpecialWords();
  // The arena was rebuilt under the old templates: forget, never release.
  traceStartTemplate = Value{0, 0, 0};
  traceEndTemplate = Value{0, 0, 0};
  readTemplate("TraceStart 0 0 0", &traceStartTemplate);
  readTemplate("TraceEnd 0 0 0 0 0", &traceEndTemplate);
  for (const KernelPrimitive& entry : kernelPrimitiveOrder) registerEntry(entry);
}
