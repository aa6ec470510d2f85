// The built-in message table, the composer that writes both error texts of
// the current Process before a raise transfers to the catch level, and the
// template and key lookups that "error" and friends use.
#include "kernel/text/errors.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "kernel/hooks.h"
#include "kernel/symbols/equality.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/process_view.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"

int16_t lastErrorCode = 0;
Value messageTable{0, 0, 0};

// Read at start into messageTable: element 0 is the word Strings; code c has
// its key at element 2c + 1 and its message at 2c + 2. The bars keep each
// message one word, blanks, brackets and quotes included.
const char* const kMessageTableText =
    "Strings\n"
    "strmake\t|make \"|\n"
    "strin\t| in |\n"
    "errstop\t|Stopped.|\n"
    "errhnv\t|! has no value|\n"
    "errwtd\t|I don't know what to do with !|\n"
    "errdrep\t|# didn't report anything to @|\n"
    "errnmi\t|@ needs more inputs|\n"
    "errdkh\t|I don't know how to @|\n"
    "errtf\t|~ is not true or false|\n"
    "errdnl\t|@ does not like ! as input|\n"
    "errdnlr1\t|@ does not like # as input|\n"
    "errdnlr2\t|@ does not like ~ as input|\n"
    "erroip\t|@ can only be used in a procedure|\n"
    "erroosp\t|Out of Space|\n"
    "errmslb\t|missing [ in #|\n"
    "errinf\t|Item not found|\n"
    "errmsrb\t|missing ] in #|\n"
    "erriap\t|# is already used|\n"
    "errrpar\t|) in wrong place|\n"
    "errtmip\t|Too much inside ()'s|\n"
    "errcsnp\t|I can't start a new process|\n"
    "erros\t|this string will not appear|\n"
    "errcdz\t|Cannot divide by zero|\n"
    "errtfi\t|Too few items in #|\n"
    "errmscb\t|missing vertical bar in #|\n"
    "errchkbi\t|Invalid input !|\n"
    "errpluginmd\t|The data that the Tessarine WebPlayer requested, did not download successfully.|\n"
    "strco\t|cont|\n";

namespace {

constexpr int kLastCode = ERR_STRCO;
// A template is copied before it is walked; the composed text keeps only
// 253 bytes, so a longer template could add nothing that is kept.
constexpr size_t kTemplateSize = 1024;
constexpr size_t kSystemTextSize = 256;

bool isTableSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* skipTableSpace(const char* p) {
  while (isTableSpace(*p)) ++p;
  return p;
}

// The message of a code read straight from the built-in text, for a raise
// that comes before messageTable is read (start-up, the lowest layers).
void builtInTemplate(int code, char* out, size_t size) {
  out[0] = '\0';
  const char* p = kMessageTableText;
  while (*p != '\0' && !isTableSpace(*p)) ++p;  // the word Strings
  for (int c = 0; c <= code; ++c) {
    p = skipTableSpace(p);
    while (*p != '\0' && !isTableSpace(*p)) ++p;  // the key
    p = skipTableSpace(p);
    if (*p != '|') return;
    const char* start = ++p;
    while (*p != '\0' && *p != '|') ++p;
    if (c == code) {
      size_t n = std::min(static_cast<size_t>(p - start), size - 1);
      std::memcpy(out, start, n);
      out[n] = '\0';
      return;
    }
    if (*p == '|') ++p;
  }
}

bool isTextType(uint32_t type) {
  return type == T_WORD || type == T_STRING || type == T_QUOTED || type == T_DOTS || type == T_BOOLEAN;
}

// The template of a code, copied into out: element 2c + 2 of messageTable,
// or the built-in text while the table is not read.
void templateOf(int code, char* out, size_t size) {
  out[0] = '\0';
  if (code < 0 || code > kLastCode) return;
  int32_t index = 2 * code + 2;
  if (messageTable.type == T_LIST && index < nodeTable[messageTable.data].length) {
    const Value* item = nodeSlots(messageTable.data) + index;
    if (isTextType(item->type)) {
      const char* text = valueText(item);
      size_t n = std::min(std::strlen(text), size - 1);
      std::memcpy(out, text, n);
      out[n] = '\0';
      return;
    }
  }
  builtInTemplate(code, out, size);
}

// What stands for each placeholder character; a null entry means the
// character is not a placeholder here and is copied. `context` is both the
// value of ^ and the condition of &; null drops both characters.
struct Placeholders {
  const Value* bang;   // !
  const Value* hash;   // #
  const Value* tilde;  // ~
  const Value* at;     // @
  const Value* context;
};

void writeRun(const char* from, const char* to) {
  char run[256];
  while (from < to) {
    size_t n = std::min(static_cast<size_t>(to - from), sizeof run - 1);
    std::memcpy(run, from, n);
    run[n] = '\0';
    writeText(run);
    from += n;
  }
}

void writeInText() {
  char in[kTemplateSize];
  templateOf(ERR_STRIN, in, sizeof in);
  writeText(in);
}

const Value* valueFor(char c, const Placeholders& ph) {
  switch (c) {
    case '!': return ph.bang;
    case '#': return ph.hash;
    case '~': return ph.tilde;
    case '@': return ph.at;
    default: return nullptr;
  }
}

// Writes one & or ^; the context is written only when it is not empty.
void writeContextMark(char c, const Value* context) {
  if (context == nullptr || context->type == T_EMPTY) return;
  if (c == '&')
    writeInText();
  else
    printContents(context);
}

// Walks a template one whole character at a time (a trail byte is never a
// placeholder). Gives whether & or ^ was met.
bool writeTemplate(const char* t, const Placeholders& ph) {
  bool placed = false;
  const char* run = t;
  for (const char* c = t; *c != '\0'; c = nextChar(c)) {
    const Value* v = valueFor(*c, ph);
    bool mark = *c == '&' || *c == '^';
    if (v == nullptr && !mark) continue;
    writeRun(run, c);
    run = c + 1;
    if (v != nullptr) {
      printValue(v);
    } else {
      placed = true;
      writeContextMark(*c, ph.context);
    }
  }
  writeRun(run, run + std::strlen(run));
  return placed;
}

// The system's text for the latest failure, without a final line end.
void systemText(char* buffer, size_t size) {
  buffer[0] = '\0';
  if (kernelHooks.systemErrorText != nullptr) kernelHooks.systemErrorText(buffer, size);
  buffer[size - 1] = '\0';
  size_t n = std::strlen(buffer);
  if (n >= 2 && buffer[n - 2] == '\r') buffer[n - 2] = '\0';
}

void composeMessage(int code, const Value* called, const Value* context, const char* system) {
  bool placed = false;
  if (code == ERR_SYSTEM) {
    writeText(system);
  } else {
    char t[kTemplateSize];
    templateOf(code, t, sizeof t);
    placed = writeTemplate(t, Placeholders{&reg_result, &reg_second, &reg_cond, called, context});
  }
  if (placed || context->type == T_EMPTY) return;
  writeInText();
  printContents(context);
}

// A killed object has no recorded name any more.
bool objectKilled(const ErrorSite& p) {
  Value name{0, 0, 0};
  objectName(p.objectKey, &name);
  bool killed = name.type == T_NOTHING;
  clearValue(&name);
  return killed;
}

// The register that the first value placeholder of a code's built-in
// message prints; the kernel's raisers are written against these texts.
Value* placeholderRegister(int code) {
  char t[kTemplateSize];
  builtInTemplate(code, t, sizeof t);
  for (const char* c = t; *c != '\0'; c = nextChar(c)) {
    if (*c == '!') return &reg_result;
    if (*c == '#') return &reg_second;
    if (*c == '~') return &reg_cond;
  }
  return nullptr;
}

void fillRegister(int code, const Value* offending) {
  Value* slot = placeholderRegister(code);
  assert(slot != nullptr && "the code's message prints no register");
  if (slot != nullptr) copyValue(offending, slot);
}

// Counted copies of a template's values, so that a capture that grows (and
// may move every vector) never leaves them pointing into a moved slot.
struct HeldValues {
  Value v[3];
  HeldValues(const Value* p, const Value* q, const Value* r) : v{*p, *q, *r} {
    for (const Value& each : v) retainValue(each);
  }
  ~HeldValues() {
    for (const Value& each : v) releaseValue(each);
  }
  HeldValues(const HeldValues&) = delete;
  HeldValues& operator=(const HeldValues&) = delete;
};

}  // namespace

void resetMessageTable() {
  // The value store has just been rebuilt: the old table owns nothing.
  messageTable = Value{0, 0, 0};
  lastErrorCode = 0;
  installErrorComposer(composeError);
}

void readMessageTable() {
  printTable.messageTableText = kMessageTableText;
  readText(kMessageTableText);
  moveValue(&reg_result, &messageTable);
}

void buildErrorMessage(int code, const Value* called, const Value* context) {
  char system[kSystemTextSize];
  if (code == ERR_SYSTEM) systemText(system, sizeof system);
  composeMessage(code, called, context, system);
}

int composeError(int code, const Value* offending) {
  if (offending != nullptr) fillRegister(code, offending);
  ErrorSite p;
  if (!currentErrorSite(&p)) {  // start-up, before the first Process exists
    lastErrorCode = static_cast<int16_t>(code);
    return code;
  }
  if (objectKilled(p)) code = ERR_STOP;
  // Fetched once: both texts must show the same failure.
  char system[kSystemTextSize];
  if (code == ERR_SYSTEM) systemText(system, sizeof system);

  beginErrorText(errorTextWriter);
  lastErrorCode = static_cast<int16_t>(code);
  composeMessage(code, p.callWord, p.procedure, system);
  endErrorText();
  if (p.first) clearValue(p.procedure);

  beginErrorText(coreErrorTextWriter);
  if (p.primProcedure->type != T_EMPTY)
    composeMessage(code, p.primProcedure, p.primCaller, system);
  else
    composeMessage(code, p.callWord, p.procedure, system);
  endErrorText();
  return code;
}

void fillTemplate(const char* text, const Value* p, const Value* q, const Value* r) {
  // The template may lie in a vector that the capture's growth moves.
  std::string t(text);
  HeldValues held(p, q, r);
  beginCapture();
  writeTemplate(t.c_str(), Placeholders{&held.v[0], &held.v[1], nullptr, &held.v[2], nullptr});
  endCapture(&reg_result);
}

int codeOfKey(const Value* word) {
  if (messageTable.type == T_LIST) {
    int32_t length = nodeTable[messageTable.data].length;
    for (int32_t i = 0; i < length; ++i) {
      Value item = nodeSlots(messageTable.data)[i];  // the table keeps it alive
      // Positions count from 1; (p - 2) / 2 truncates toward zero.
      if (valuesEqual(&item, word)) return (i + 1 - 2) / 2;
    }
  }
  // A word that is no key and no message would name element -1: refuse it.
  raiseErrorWith(ERR_DOES_NOT_LIKE_COND, word);
}
