// List construction, selection, in-place change, search and edit, counts
// and type tests. Selectors take words as well as lists.
//
// Lists are vectors viewed from a cursor (aux). "butfirst" shares the
// vector and moves the cursor; "setitem" and "setnth" write into the
// vector, so every holder sees the change; every other primitive here
// builds a new vector whose items are counted copies of the old ones.
#include "kernel/prims/lists.h"

#include <algorithm>
#include <iterator>

#include "kernel/eval/process.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/prims/words.h"
#include "kernel/raise.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/chars.h"
#include "kernel/values/sharing.h"

void dropInputs(int32_t n) {
  for (int32_t i = 0; i < n; ++i) clearValue(popSlot());
}

namespace {

// ---------------------------------------------------------------------------
// Outputs and building blocks

// reg_result := a new list of n slots, all empty lists, to be filled; for
// n = 0 the empty list itself (results here are normalised). The slots
// are valid until the next allocation.
Value* newResult(int32_t n) {
  if (n == 0) {
    clearValue(&reg_result);
    return nullptr;
  }
  newList(&reg_result, n, T_LIST);
  return nodeSlots(reg_result.data);
}

// Copies n items of src, from its item `from`, into fresh (all-zero)
// slots, which need no release: one pass of copies and references.
void copyItems(const Value* src, int32_t from, int32_t n, Value* out) {
  if (n <= 0) return;
  const Value* in = itemAt(src, from);
  for (int32_t i = 0; i < n; ++i) {
    out[i] = in[i];
    retainValue(out[i]);
  }
}

// reg_result := the items of list without item k (from 0).
void outputWithout(const Value* list, int32_t k) {
  int32_t n = itemsLeft(list);
  Value* out = newResult(n - 1);
  if (out == nullptr) return;
  copyItems(list, 0, k, out);
  copyItems(list, k + 1, n - k - 1, out + k);
}

// "Too few items in #", naming the list or word.
[[noreturn]] void tooFewItems(const Value* v) {
  raiseErrorWith(ERR_TOO_FEW_ITEMS_SECOND, v);
}

// Pops the inputs "thing list" of the primitives that take them.
void popThingAndList(HeldValue& thing, HeldValue& list) {
  popList(&list.v);
  popValue(&thing.v);
}

// Characters of the text of a word taken by popNonEmpty or popWordText.
int32_t charsOf(const Value* word) { return charCount(valueText(word)); }

// ---------------------------------------------------------------------------
// Construction

// "fput": shares the list's vector when the list starts at its first used
// slot, so a list built by fput in a loop is never copied whole.
void primFput() {
  HeldValue thing;
  HeldValue list;
  popThingAndList(thing, list);
  copyValue(&thing.v, extendList(&list.v, 1, 0, &reg_result));
}

// "lput": shares the vector when nothing else reaches past the list's end.
void primLput() {
  HeldValue thing;
  HeldValue list;
  popThingAndList(thing, list);
  int32_t n = itemsLeft(&list.v);
  copyValue(&thing.v, extendList(&list.v, 0, 1, &reg_result) + n);
}

// "list": with no inputs a list of no items, not normalised.
void primList(int32_t count) {
  int32_t n = naryInputs(count);
  newList(&reg_result, n, T_LIST);
  Value* out = nodeSlots(reg_result.data);
  for (int32_t i = 0; i < n; ++i) moveValue(inputEntry(n, i), out + i);
  dropInputs(n);
}

// Items an input of "sentence" contributes.
int32_t sentenceItems(const Value* v) {
  if (v->type == T_EMPTY) return 0;
  return v->type == T_LIST ? itemsLeft(v) : 1;
}

// Copies what inputs [from, to) of "sentence" contribute into out.
void fillSentence(int32_t n, int32_t from, int32_t to, Value* out) {
  for (int32_t i = from; i < to; ++i) {
    Value* v = inputEntry(n, i);
    int32_t k = sentenceItems(v);
    if (v->type == T_LIST)
      copyItems(v, 0, k, out);
    else if (k == 1)
      copyValue(v, out);
    out += k;
  }
}

// reg_result := the sentence, built onto the first input's vector when that
// list can grow at its end, or onto the last input's when it can grow at its
// start (extendList copies when neither can).
void buildSentence(int32_t n, int32_t total) {
  const Value* first = inputEntry(n, 0);
  if (n >= 2 && first->type == T_LIST) {
    int32_t k = sentenceItems(first);
    fillSentence(n, 1, n, extendList(first, 0, total - k, &reg_result) + k);
    return;
  }
  const Value* last = inputEntry(n, n - 1);
  if (n >= 2 && last->type == T_LIST) {
    fillSentence(n, 0, n - 1, extendList(last, total - sentenceItems(last), 0, &reg_result));
    return;
  }
  fillSentence(n, 0, n, newResult(total));
}

// "sentence", "se": one level of lists is flattened.
void primSentence(int32_t count) {
  int32_t n = naryInputs(count);
  int32_t total = 0;
  for (int32_t i = 0; i < n; ++i) total += sentenceItems(inputEntry(n, i));
  if (total > 0) buildSentence(n, total);
  else clearValue(&reg_result);
  dropInputs(n);
}

// "makelist": n empty lists.
void primMakelist() { newResult(popIntegerInRange(0, 65535)); }

// "copylist"
void primCopylist() {
  HeldValue list;
  popList(&list.v);
  int32_t n = itemsLeft(&list.v);
  Value* out = newResult(n);
  if (out != nullptr) copyItems(&list.v, 0, n, out);
}

// "reverse"
void primReverse() {
  HeldValue list;
  popList(&list.v);
  int32_t n = itemsLeft(&list.v);
  Value* out = newResult(n);
  for (int32_t i = 0; i < n; ++i) copyValue(itemAt(&list.v, n - 1 - i), out + i);
}

// ---------------------------------------------------------------------------
// Selection: lists by item, words by character

// "first"
void primFirst() {
  const Value* top = stackEntry(0);
  if (itemsLeft(top) > 0) {
    copyValue(itemAt(top, 0), &reg_result);
    dropTop();
    return;
  }
  HeldValue in;
  popNonEmpty(&in.v);
  if (in.v.type == T_LIST)
    copyValue(itemAt(&in.v, 0), &reg_result);
  else
    wordChars(&in.v, 0, 1, &reg_result);
}

// "last": the last slot of the vector.
void primLast() {
  HeldValue in;
  popNonEmpty(&in.v);
  if (in.v.type == T_LIST)
    copyValue(itemAt(&in.v, itemsLeft(&in.v) - 1), &reg_result);
  else
    wordChars(&in.v, charsOf(&in.v) - 1, 1, &reg_result);
}

// "butfirst", "bf": the same vector with the cursor one further on.
void primButfirst() {
  Value* top = stackEntry(0);
  if (itemsLeft(top) > 1) {
    moveValue(top, &reg_result);
    popSlot();
    ++reg_result.aux;
    return;
  }
  popNonEmpty(&reg_result);
  if (reg_result.type != T_LIST) {
    wordChars(&reg_result, 1, charsOf(&reg_result) - 1, &reg_result);
  } else if (itemsLeft(&reg_result) == 1) {
    clearValue(&reg_result);
  } else {
    ++reg_result.aux;
  }
}

// "butlast", "bl"
void primButlast() {
  HeldValue in;
  popNonEmpty(&in.v);
  if (in.v.type != T_LIST) {
    wordChars(&in.v, 0, charsOf(&in.v) - 1, &reg_result);
    return;
  }
  int32_t n = itemsLeft(&in.v) - 1;
  Value* out = newResult(n);
  if (out != nullptr) copyItems(&in.v, 0, n, out);
}

// "item": counting from 1.
void primItem() {
  HeldValue in;
  popNonEmpty(&in.v);
  int32_t n = popIntegerInRange(1, 2147483647);
  bool list = in.v.type == T_LIST;
  if ((list ? itemsLeft(&in.v) : charsOf(&in.v)) < n) tooFewItems(&in.v);
  if (list)
    copyValue(itemAt(&in.v, n - 1), &reg_result);
  else
    wordChars(&in.v, n - 1, 1, &reg_result);
}

// "nth": counting from 0; an index out of range is a bad input.
void primNth() {
  HeldValue in;
  popNonEmpty(&in.v);
  bool list = in.v.type == T_LIST;
  int32_t count = list ? itemsLeft(&in.v) : charsOf(&in.v);
  int32_t n = popIntegerInRange(0, count - 1);
  if (list)
    copyValue(itemAt(&in.v, n), &reg_result);
  else
    wordChars(&in.v, n, 1, &reg_result);
}

// ---------------------------------------------------------------------------
// In-place change

// Stores thing as item k (from 0) in the vector itself; k = count appends,
// so the vector grows for every holder. The empty list has no vector to
// change and is refused; positions outside 0..count are refused as bad
// inputs by the caller's range.
void storeItem(const Value* list, int32_t k, const Value* thing) {
  ownVector(list->data);  // the lists it shares slots with keep theirs
  if (k == itemsLeft(list)) {
    Value holder = *list;  // appendValue resizes the Node this names
    appendValue(thing, &holder);
    return;
  }
  copyValue(thing, itemAt(list, k));
}

// Pops thing and list of "setitem"/"setnth"; the position comes last.
void popListAndThing(HeldValue& list, HeldValue& thing) {
  popValue(&thing.v);
  popList(&list.v);
  if (list.v.type == T_EMPTY) rejectInput(&list.v);
}

// "setitem": counting from 1; count + 1 appends.
void primSetitem() {
  HeldValue list;
  HeldValue thing;
  popListAndThing(list, thing);
  int32_t n = popIntegerInRange(1, std::min(itemsLeft(&list.v) + 1, 65535));
  storeItem(&list.v, n - 1, &thing.v);
  outputNothing();
}

// "setnth": counting from 0; count appends.
void primSetnth() {
  HeldValue list;
  HeldValue thing;
  popListAndThing(list, thing);
  int32_t n = popIntegerInRange(0, std::min(itemsLeft(&list.v), 65535));
  storeItem(&list.v, n, &thing.v);
  outputNothing();
}

// ---------------------------------------------------------------------------
// Search and edit

// Position (from 1) of the first item equal to thing, 0 when none.
int32_t positionIn(const Value* thing, const Value* list) {
  HeldValue walk;  // listPosition consumes the list it is given
  copyValue(list, &walk.v);
  return listPosition(thing, &walk.v);
}

// "itempos"
void primItempos() {
  HeldValue thing;
  HeldValue list;
  popThingAndList(thing, list);
  outputNumber(positionIn(&thing.v, &list.v));
}

// "member?": an item of a list, or a part of a word.
void primMemberP() {
  HeldValue whole;
  popValue(&whole.v);
  HeldValue thing;
  popValue(&thing.v);
  if (whole.v.type == T_EMPTY || whole.v.type == T_LIST) {
    outputBoolean(positionIn(&thing.v, &whole.v) != 0);
    return;
  }
  if (thing.v.type == T_EMPTY || thing.v.type == T_LIST) raiseErrorWith(ERR_DOES_NOT_LIKE_SECOND, &thing.v);
  if (!isWordLike(whole.v.type)) rejectInput(&whole.v);
  if (!isWordLike(thing.v.type)) rejectInput(&thing.v);
  outputBoolean(wordContains(&thing.v, &whole.v));
}

// "removeitem": the first equal item goes.
void primRemoveitem() {
  HeldValue thing;
  HeldValue list;
  popThingAndList(thing, list);
  int32_t p = positionIn(&thing.v, &list.v);
  if (p == 0) raiseError(ERR_ITEM_NOT_FOUND);
  outputWithout(&list.v, p - 1);
}

// "removeitempos"
void primRemoveitempos() {
  HeldValue list;
  popList(&list.v);
  int32_t n = popIntegerInRange(1, 65535);
  if (itemsLeft(&list.v) < n) raiseError(ERR_ITEM_NOT_FOUND);
  outputWithout(&list.v, n - 1);
}

// "insertitem": thing becomes item n; n must name an existing item.
void primInsertitem() {
  HeldValue thing;
  popValue(&thing.v);
  HeldValue list;
  popList(&list.v);
  int32_t n = popIntegerInRange(1, 65535);
  int32_t count = itemsLeft(&list.v);
  if (count < n) raiseError(ERR_ITEM_NOT_FOUND);
  Value* out = newResult(count + 1);
  copyItems(&list.v, 0, n - 1, out);
  copyValue(&thing.v, out + n - 1);
  copyItems(&list.v, n - 1, count - n + 1, out + n);
}

// ---------------------------------------------------------------------------
// Counts and tests

// "count" of a word: the characters of its printed text.
[[gnu::noinline]] void countCharacters() {
  HeldValue thing;
  popValue(&thing.v);
  if (isEmptyValue(&thing.v)) {
    outputNumber(0);
    return;
  }
  char buffer[kSpellingSize];
  const char* text = wordSpelling(&thing.v, buffer);
  if (text == nullptr) rejectInput(&thing.v);
  outputNumber(charCount(text));
}

// "count": items of a list, characters of a word.
void primCount() {
  const Value* top = stackEntry(0);
  if (top->type != T_LIST && top->type != T_EMPTY) {
    countCharacters();
    return;
  }
  int32_t n = std::max(itemsLeft(top), 0);
  dropTop();
  outputNumber(n);
}

// "empty?"
void primEmptyP() {
  bool empty = isEmptyValue(stackEntry(0));
  dropTop();
  outputBoolean(empty);
}

// "list?"
void primListP() {
  HeldValue thing;
  popValue(&thing.v);
  outputBoolean(thing.v.type == T_EMPTY || thing.v.type == T_LIST);
}

// ---------------------------------------------------------------------------

const PrimitiveRow kRows[] = {
    {"makelist", 1, PK_ORDINARY, primMakelist, nullptr, 0},
    {"copylist", 1, PK_ORDINARY, primCopylist, nullptr, 0},
    {"removeitempos", 2, PK_ORDINARY, primRemoveitempos, nullptr, 0},
    {"insertitem", 3, PK_ORDINARY, primInsertitem, nullptr, 0},
    {"removeitem", 2, PK_ORDINARY, primRemoveitem, nullptr, 0},
    {"itempos", 2, PK_ORDINARY, primItempos, nullptr, 0},
    {"member?", 2, PK_ORDINARY, primMemberP, nullptr, 0},
    {"reverse", 1, PK_ORDINARY, primReverse, nullptr, 0},
    {"setitem", 3, PK_ORDINARY, primSetitem, nullptr, 0},
    {"setnth", 3, PK_ORDINARY, primSetnth, nullptr, 0},
    {"list?", 1, PK_ORDINARY, primListP, nullptr, 0},
    {"se", 2, PK_NARY, nullptr, primSentence, 0},
    {"sentence", 2, PK_NARY, nullptr, primSentence, 0},
    {"list", 2, PK_NARY, nullptr, primList, 0},
    {"first", 1, PK_ORDINARY, primFirst, nullptr, 0},
    {"last", 1, PK_ORDINARY, primLast, nullptr, 0},
    {"butfirst", 1, PK_ORDINARY, primButfirst, nullptr, 0},
    {"bf", 1, PK_ORDINARY, primButfirst, nullptr, 0},
    {"butlast", 1, PK_ORDINARY, primButlast, nullptr, 0},
    {"bl", 1, PK_ORDINARY, primButlast, nullptr, 0},
    {"fput", 2, PK_ORDINARY, primFput, nullptr, 0},
    {"lput", 2, PK_ORDINARY, primLput, nullptr, 0},
    {"item", 2, PK_ORDINARY, primItem, nullptr, 0},
    {"nth", 2, PK_ORDINARY, primNth, nullptr, 0},
    {"count", 1, PK_ORDINARY, primCount, nullptr, 0},
    {"empty?", 1, PK_ORDINARY, primEmptyP, nullptr, 0},
};

}  // namespace

const PrimitiveTable listPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
