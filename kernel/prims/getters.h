// Input getters: every handler takes, checks and converts its inputs
// through these, and they raise for bad input, so handlers stay straight.
// "Word-like" is T_NUMBER, T_BOOLEAN, T_QUOTED, T_DOTS, T_WORD, T_STRING.
#pragma once

#include <cstdint>

#include "kernel/eval/process.h"
#include "kernel/symbols/equality.h"  // valuesEqual, toKnownWord and the spellings
#include "kernel/values/value.h"

[[noreturn]] void rejectInput(const Value* v);
void numberToWord(Value* v);
void printedText(Value* v);
void toWord(Value* v);
void findObject(const Value* v);

void popWordText(Value* dst);
const char* popText();
void popWord(Value* dst);
void popKnownWord(Value* dst);
void popBinding(Value* dst);
void popNonEmpty(Value* dst);
// A popped instruction input that is not a list: a word read as one.
void readInstructionWord(Value* dst);
inline void popInstructionList(Value* dst) {
  popValue(dst);
  if (dst->type != T_EMPTY && dst->type != T_LIST) [[unlikely]]
    readInstructionWord(dst);
}
void popList(Value* dst);
// popNumber for an input that is not a number already: a word that reads
// as one, or an error naming the input.
double popTextNumber();
// Every arithmetic primitive pops its inputs here, so a number is taken
// inline; either way the input is left in reg_result.
inline double popNumber() {
  if (stackEntry(0)->type != T_NUMBER) [[unlikely]]
    return popTextNumber();
  popValue(&reg_result);
  return numberOf(reg_result);
}
// Both inputs x y of a two-input handler when both are numbers already:
// read where they lie and taken off the stack at once (reg_result is left
// as it was). False, the stack untouched, when either is not a number.
inline bool popTwoNumbers(double* x, double* y) {
  Value* top = stackEntry(0);
  if (top[0].type != T_NUMBER || top[-1].type != T_NUMBER) return false;
  *y = numberOf(top[0]);
  *x = numberOf(top[-1]);
  popSlot();  // numbers hold no reference: the slots may keep them
  popSlot();
  return true;
}
int32_t popInteger();
int32_t popIntegerInRange(double lo, double hi);
// As popInteger, but keeping the low bits of a whole machine word: native
// addresses and the sizes of native blocks (in a 32-bit build the same as
// popInteger).
intptr_t popMachineWord();
// The number truncated toward zero to a machine word, keeping its low
// bits; NaN and the infinities give 0 (native arguments and results).
intptr_t truncatedMachineWord(double x);
double popAngle();
// The truth of reg_cond: a boolean, or a word that spells one.
int testBoolean();
inline int popBoolean() {
  popValue(&reg_cond);
  if (reg_cond.type == T_BOOLEAN) return reg_cond.data != 0 ? 1 : 0;
  return testBoolean();
}
void popLoopSpec();

// A handler's result, left in reg_result.
inline void outputNothing() { setValue(T_NOTHING, 0, 0, &reg_result); }
inline void outputBoolean(bool b) { setValue(T_BOOLEAN, 0, b ? 1 : 0, &reg_result); }
inline void outputNumber(double d) { setNumber(d, &reg_result); }
// The same for a handler that has left reg_result as the call cleared it
// (popTwoNumbers does): nothing there to release.
inline void outputNumberOverNothing(double d) { reg_result = numberValue(d); }

// An n-ary call passes its input count; -1 stands for the default 2.
inline int32_t naryInputs(int32_t count) { return count < 0 ? 2 : count; }

// The equality family (valuesEqual itself is kernel/symbols/equality.h).
int32_t listPosition(const Value* v, Value* list);
bool wordContains(const Value* part, const Value* whole);
bool isEmptyValue(const Value* v);
void charAt(const Value* v, int32_t k, Value* dst);
