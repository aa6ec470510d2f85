// The words that only the Berkeley-dialect object "ucb" has. They are bound
// under that object's procedure key when "clone" makes it as an object of
// its own, so "sys" and every other object never see them.
#include "kernel/prims/ucb_words.h"

#include <strings.h>
#include <iterator>

#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/held_value.h"
#include "kernel/values/items.h"

namespace {

// ".setbf list tail": the list keeps its first item and, in place, takes
// the items of tail as its rest, so every holder of the list sees them.
// The tail's items are copied out first: the tail may be a view of the same
// vector.
void primSetbf() {
  HeldValue tail;
  popList(&tail.v);
  HeldValue list;
  popList(&list.v);
  if (list.v.type == T_EMPTY) rejectInput(&list.v);
  int32_t n = itemsLeft(&tail.v);
  HeldValue items;
  if (n > 0) {
    newList(&items.v, n, T_LIST);
    for (int32_t i = 0; i < n; ++i) copyValue(itemAt(&tail.v, i), itemAt(&items.v, i));
  }
  uint32_t node = list.v.data;
  int32_t keep = static_cast<int32_t>(list.v.aux) + 1;
  for (int32_t i = keep; i < nodeTable[node].length; ++i) clearValue(nodeSlots(node) + i);
  resizeVector(node, keep + n);
  for (int32_t i = 0; i < n; ++i) moveValue(itemAt(&items.v, i), nodeSlots(node) + keep + i);
  outputNothing();
}

struct UcbWord {
  const char* name;
  int16_t inputs;
  PrimitiveHandler handler;
};

const UcbWord kWords[] = {
    {".setbf", 2, primSetbf},
};

}  // namespace

bool isUcbObjectName(const Value* name) {
  if (!isWordLike(name->type) || name->type == T_NUMBER) return false;
  const char* text = valueText(name);
  return text != nullptr && strcasecmp(text, "ucb") == 0;
}

void bindUcbWords(int32_t procedureKey) {
  for (const UcbWord& w : kWords) {
    setValue(T_WORD, 0, internSymbol(w.name), &reg_scratch);
    setValue(T_PRIMITIVE, static_cast<uint32_t>(static_cast<int32_t>(w.inputs)), handlerIndex(w.handler),
             &reg_second);
    putProperty(&reg_second, &reg_scratch, procedureKey);
    clearValue(&reg_scratch);
    clearValue(&reg_second);
  }
}
