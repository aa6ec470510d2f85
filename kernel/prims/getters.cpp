// Input getters and conversions shared by every primitive.
#include "kernel/prims/getters.h"

#include <cstdio>
#include <cstring>

#include "kernel/eval/process.h"
#include "kernel/symbols/special_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/values/chars.h"

namespace {

// The text a word-like Value is spelled by; numbers by their printed form.
const char* spelling(const Value* v, char* buffer, size_t size) {
  switch (v->type) {
    case T_NUMBER: {
      std::snprintf(buffer, size, "%1.12g", numberOf(*v));
      char* point = std::strchr(buffer, '.');
      if (point != nullptr) *point = decimalChar;
      return buffer;
    }
    case T_QUOTED:
      std::snprintf(buffer, size, "\"%s", valueText(v));
      return buffer;
    case T_DOTS:
      std::snprintf(buffer, size, ":%s", valueText(v));
      return buffer;
    case T_BOOLEAN: case T_WORD: case T_STRING:
      return valueText(v);
    default:
      return nullptr;
  }
}

}  // namespace

bool toKnownWord(Value* v) {
  if (v->type == T_WORD) return true;
  char buffer[300];
  const char* text = spelling(v, buffer, sizeof buffer);
  if (text == nullptr || std::strlen(text) > kMaxWordBytes) return false;
  uint32_t r = lookupSymbol(text);
  if (r < 256) return false;
  SymbolId id = r >= 65536 ? r : internSymbol(text);
  setValue(T_WORD, 0, id, v);
  return true;
}

int testBoolean() {
  if (reg_cond.type == T_BOOLEAN) return reg_cond.data != 0 ? 1 : 0;
  if (!toKnownWord(&reg_cond)) raiseError(ERR_NOT_TRUE_FALSE);
  uint16_t folded = foldedId(reg_cond.data);
  uint32_t id = static_cast<uint32_t>(folded) << 16 | folded;
  for (int s = SW_TRUE; s < SW_TRUE + 4; ++s)
    if (specialWords[s] == id) return 1;
  for (int s = SW_FALSE; s < SW_FALSE + 4; ++s)
    if (specialWords[s] == id) return 0;
  raiseError(ERR_NOT_TRUE_FALSE);
}

int popBoolean() {
  popValue(&reg_cond);
  return testBoolean();
}
