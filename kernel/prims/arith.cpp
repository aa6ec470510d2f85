// Arithmetic, comparison and logic primitives: numbers as doubles, 32-bit
// integer and bit operations, angles in degrees, the pseudo-random
// generator, equality and the boolean connectives.
#include "kernel/prims/arith.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "kernel/eval/process.h"
#include "kernel/guards.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/values/chars.h"

uint32_t bootSeed = 0;
uint32_t randomState1 = 0;
uint32_t randomState2 = 0;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483647.0;
// "random" draws 14 bits, so it serves inputs that truncate to 1..16384:
// every number from 1 up to (not including) 16385.
const double kRandomInputHigh = std::nextafter(16385.0, 0.0);

// ---------------------------------------------------------------------------
// Outputs and shared input steps

// A parenthesised call passes its input count; -1 stands for the default 2.

// Two inputs x y: y lies on top, so it is taken first.
template <typename T>
struct Pair {
  T x;
  T y;
};

Pair<double> popNumbers() {
  Pair<double> p;
  if (popTwoNumbers(&p.x, &p.y)) return p;
  double y = popNumber();
  return {popNumber(), y};
}

Pair<int32_t> popIntegers() {
  int32_t y = popInteger();
  return {popInteger(), y};
}

// Sums and differences are made exact in objects with their own namespace:
// a result that misses zero by rounding noise becomes zero.
bool cancelling() { return (contextObject(currentProcess->context) & OWN_NAMESPACE) != 0; }

// One step of a sum: in such an object an input that cancels the sum so
// far to twelve digits makes it exactly 0.
double added(double acc, double x, bool cancel) { return cancel && numbersEqual(acc, -x) ? 0.0 : acc + x; }

// Halves away from zero, then truncation; the adjusted value goes back
// through the range getter so that an error names it.
int32_t roundedInt32(double n) {
  Value adjusted{};
  setNumber(n >= 0 ? n + 0.5 : n - 0.5, &adjusted);
  pushValue(&adjusted);
  return popIntegerInRange(kInt32Low, kInt32High);
}

// One step of both generators; each product wraps to 32 bits before the
// reduction. The low 14 bits of the sum are the draw.
uint32_t nextRandomBits() {
  randomState1 = (randomState1 * 1033u) % 1048583u;
  randomState2 = (randomState2 * 1031u) % 1048589u;
  return (randomState1 + randomState2) & 16383u;
}

// ---------------------------------------------------------------------------
// Sums, differences, products and quotients

// "sum", and "+" entered with two inputs.
// The sum of the n inputs on top, added from the last to the first.
[[gnu::noinline]] void sumInputs(int32_t n, bool cancel) {
  double acc = 0.0;
  for (int32_t k = n; k > 0; --k) acc = added(acc, popNumber(), cancel);
  outputNumber(acc);
}

void primSum(int32_t count) {
  bool cancel = cancelling();
  int32_t n = naryInputs(count);
  double x;
  double y;
  if (n != 2 || !popTwoNumbers(&x, &y)) {
    sumInputs(n, cancel);
    return;
  }
  // Nothing cancels 0 but 0, so the first step is a plain addition.
  outputNumberOverNothing(added(0.0 + y, x, cancel));
}

// "+"
void primPlus() { primSum(2); }

// "difference", "diff", "-"
void primDifference() {
  Pair<double> p = popNumbers();
  if (cancelling() && numbersEqual(p.x, p.y))
    outputNumber(0.0);
  else
    outputNumber(p.x - p.y);
}

// "product"
void primProduct(int32_t count) {
  double acc = 1.0;
  for (int32_t k = naryInputs(count); k > 0; --k) acc *= popNumber();
  outputNumber(acc);
}

// "mul", "*"
void primMul() {
  Pair<double> p = popNumbers();
  outputNumber(p.x * p.y);
}

// "quotient", "/"
void primQuotient() {
  Pair<double> p = popNumbers();
  if (p.y == 0) raiseError(ERR_DIVIDE_BY_ZERO);
  outputNumber(p.x / p.y);
}

// "div": computed in 64 bits, so -2147483648 by -1 gives 2147483648.
void primDiv() {
  Pair<int32_t> p = popIntegers();
  if (p.y == 0) raiseError(ERR_DIVIDE_BY_ZERO);
  outputNumber(static_cast<double>(static_cast<int64_t>(p.x) / p.y));
}

// "remainder": both inputs rounded to 32-bit integers, divisor first.
void primRemainder() {
  Pair<double> p = popNumbers();
  if (p.y == 0) raiseError(ERR_DIVIDE_BY_ZERO);
  int32_t divisor = roundedInt32(p.y);
  int32_t dividend = roundedInt32(p.x);
  if (divisor == 0) raiseError(ERR_DIVIDE_BY_ZERO);
  outputNumber(static_cast<double>(static_cast<int64_t>(dividend) % divisor));
}

// ---------------------------------------------------------------------------
// One-number functions

// "1+"
void primOnePlus() { outputNumber(popNumber() + 1); }
// "minus"
void primMinus() { outputNumber(-popNumber()); }
// "abs"
void primAbs() { outputNumber(std::fabs(popNumber())); }
// "int"
void primInt() { outputNumber(popIntegerInRange(kInt32Low, kInt32High)); }
// "round"
void primRound() { outputNumber(roundedInt32(popNumber())); }
// "exp"
void primExp() { outputNumber(std::exp(popNumber())); }
// "ln"
void primLn() { outputNumber(std::log(popNumber())); }
// "log"
void primLog() { outputNumber(std::log10(popNumber())); }
// "pi"
void primPi() { outputNumber(3.141592653589793); }

// "sqrt"
void primSqrt() {
  double n = popNumber();
  if (n < 0) {
    setNumber(n, &reg_result);
    rejectInput(&reg_result);
  }
  outputNumber(std::sqrt(n));
}

// "power"
void primPower() {
  Pair<double> p = popNumbers();
  outputNumber(std::pow(p.x, p.y));
}

// ---------------------------------------------------------------------------
// Angles in degrees

// "sin": the reduced angle 180 is exactly 0 (0 and 360 come out exact).
void primSin() {
  double a = popAngle();
  outputNumber(a == 180 ? 0.0 : std::sin(a * kRadiansPerDegree));
}

// "cos"
void primCos() {
  double a = popAngle();
  outputNumber(a == 90 || a == 270 ? 0.0 : std::cos(a * kRadiansPerDegree));
}

// "tan": not reduced, no exact cases.
void primTan() { outputNumber(std::tan(popNumber() * kRadiansPerDegree)); }

// "arctan"
void primArctan() { outputNumber(std::atan2(popNumber(), 1.0) * kDegreesPerRadian); }

// "atan2": the angle of the point (x, y).
void primAtan2() {
  Pair<double> p = popNumbers();
  outputNumber(std::atan2(p.y, p.x) * kDegreesPerRadian);
}

// ---------------------------------------------------------------------------
// The pseudo-random generator

// "random": draws are rejected above the largest multiple of n within the
// 14-bit range, so every result is equally likely.
void primRandom() {
  int32_t n = popIntegerInRange(1, kRandomInputHigh);
  uint32_t range = static_cast<uint32_t>(n);
  uint32_t limit = 16384u / range * range;
  uint32_t v = nextRandomBits();
  while (v >= limit) v = nextRandomBits();
  outputNumber(v % range);
}

// ".rerandom"
void primDotRerandom() {
  randomState1 = randomState2 = static_cast<uint32_t>(popInteger());
  outputNothing();
}

// "rerandom"
void primRerandom() {
  randomState1 = randomState2 = bootSeed;
  outputNothing();
}

// ---------------------------------------------------------------------------
// Smaller, larger and comparisons

// "min": y when they are equal (or unordered).
void primMin() {
  Pair<double> p = popNumbers();
  outputNumber(p.x < p.y ? p.x : p.y);
}

// "max"
void primMax() {
  Pair<double> p = popNumbers();
  outputNumber(p.x > p.y ? p.x : p.y);
}

// "greater?", ">>", ">"
void primGreater() {
  Pair<double> p = popNumbers();
  outputBoolean(p.x > p.y);
}

// "less?", "<<", "<"
void primLess() {
  Pair<double> p = popNumbers();
  outputBoolean(p.x < p.y);
}

// ---------------------------------------------------------------------------
// 16-bit halves and 32-bit bit operations

// "hw"
void primHw() { outputNumber(static_cast<uint32_t>(popInteger()) >> 16); }
// "lw"
void primLw() { outputNumber(static_cast<uint32_t>(popInteger()) & 0xFFFFu); }
// "ehw"
void primEhw() { outputNumber(static_cast<int16_t>(static_cast<uint32_t>(popInteger()) >> 16)); }
// "elw"
void primElw() { outputNumber(static_cast<int16_t>(popInteger())); }

// "extend": a negative low half carries its sign into the high half.
void primExtend() {
  uint32_t i = static_cast<uint32_t>(popInteger());
  if ((i & 0x8000u) != 0) i |= 0xFFFF0000u;
  outputNumber(static_cast<int32_t>(i));
}

// "logand"
void primLogand() {
  Pair<int32_t> p = popIntegers();
  outputNumber(p.x & p.y);
}

// "logior"
void primLogior() {
  Pair<int32_t> p = popIntegers();
  outputNumber(p.x | p.y);
}

// "logxor"
void primLogxor() {
  Pair<int32_t> p = popIntegers();
  outputNumber(p.x ^ p.y);
}

// "lsh": left for a positive distance, arithmetic right otherwise; the
// distance is taken modulo 32 either way.
void primLsh() {
  Pair<int32_t> p = popIntegers();
  int64_t distance = p.y;
  if (distance > 0) {
    uint32_t shifted = static_cast<uint32_t>(p.x) << (distance % 32);
    outputNumber(static_cast<int32_t>(shifted));
  } else {
    outputNumber(p.x >> (-distance % 32));
  }
}

// ---------------------------------------------------------------------------
// Equality and kinds

// "equal?", "="
void primEqual() {
  double x;
  double y;
  if (popTwoNumbers(&x, &y)) {
    outputBoolean(numbersEqual(x, y));
    return;
  }
  popValue(&reg_second);
  popValue(&reg_result);
  outputBoolean(valuesEqual(&reg_result, &reg_second));
}

// "identical?": equality with case and spelling counted.
void primIdentical() {
  popValue(&reg_second);
  popValue(&reg_result);
  bool same;
  {
    Restore<int32_t> exact(exactCompare, 1);  // text comparisons byte-exact
    same = valuesEqual(&reg_result, &reg_second);
  }
  outputBoolean(same);
}

// "eq": the very same cell contents.
void primEq() {
  popValue(&reg_second);
  popValue(&reg_result);
  outputBoolean(valuesIdentical(&reg_result, &reg_second));
}

// "number?"
void primNumberP() {
  popValue(&reg_result);
  bool number = reg_result.type == T_NUMBER;
  if (reg_result.type == T_WORD || reg_result.type == T_STRING) {
    const char* text = valueText(&reg_result);
    number = text[0] != '\0' && isNumberText(text);
  }
  outputBoolean(number);
}

// ---------------------------------------------------------------------------
// Boolean connectives: every input is tested, from the last to the first.

// "and"
void primAnd(int32_t count) {
  bool all = true;
  for (int32_t k = naryInputs(count); k > 0; --k)
    if (popBoolean() == 0) all = false;
  outputBoolean(all);
}

// "or"
void primOr(int32_t count) {
  bool any = false;
  for (int32_t k = naryInputs(count); k > 0; --k)
    if (popBoolean() != 0) any = true;
  outputBoolean(any);
}

// "not"
void primNot() { outputBoolean(popBoolean() == 0); }

// "hexout": numbers on the trace channel in hexadecimal.
void primHexout() {
  printTable.hexTraceNumbers = popBoolean();
  outputNothing();
}

// ---------------------------------------------------------------------------

const PrimitiveRow kRows[] = {
    {"hexout", 1, PK_ORDINARY, primHexout, nullptr, 0},
    {"sum", 2, PK_NARY, nullptr, primSum, 0},
    {"+", -2, PK_INFIX, primPlus, nullptr, 0},
    {"diff", 2, PK_ORDINARY, primDifference, nullptr, 0},
    {"difference", 2, PK_ORDINARY, primDifference, nullptr, 0},
    {"-", -2, PK_INFIX, primDifference, nullptr, 0},
    {"product", 2, PK_NARY, nullptr, primProduct, 0},
    {"quotient", 2, PK_ORDINARY, primQuotient, nullptr, 0},
    {"/", -3, PK_INFIX, primQuotient, nullptr, 0},
    {"mul", 2, PK_ORDINARY, primMul, nullptr, 0},
    {"*", -3, PK_INFIX, primMul, nullptr, 0},
    {"=", -1, PK_INFIX, primEqual, nullptr, 0},
    {"equal?", 2, PK_ORDINARY, primEqual, nullptr, 0},
    {"identical?", 2, PK_ORDINARY, primIdentical, nullptr, 0},
    {">", -1, PK_INFIX, primGreater, nullptr, 0},
    {">>", 2, PK_ORDINARY, primGreater, nullptr, 0},
    {"greater?", 2, PK_ORDINARY, primGreater, nullptr, 0},
    {"<", -1, PK_INFIX, primLess, nullptr, 0},
    {"<<", 2, PK_ORDINARY, primLess, nullptr, 0},
    {"less?", 2, PK_ORDINARY, primLess, nullptr, 0},
    {"1+", 1, PK_ORDINARY, primOnePlus, nullptr, 0},
    {"minus", 1, PK_ORDINARY, primMinus, nullptr, 0},
    {"int", 1, PK_ORDINARY, primInt, nullptr, 0},
    {"round", 1, PK_ORDINARY, primRound, nullptr, 0},
    {"remainder", 2, PK_ORDINARY, primRemainder, nullptr, 0},
    {"div", 2, PK_ORDINARY, primDiv, nullptr, 0},
    {"sqrt", 1, PK_ORDINARY, primSqrt, nullptr, 0},
    {"cos", 1, PK_ORDINARY, primCos, nullptr, 0},
    {"sin", 1, PK_ORDINARY, primSin, nullptr, 0},
    {"tan", 1, PK_ORDINARY, primTan, nullptr, 0},
    {"abs", 1, PK_ORDINARY, primAbs, nullptr, 0},
    {"power", 2, PK_ORDINARY, primPower, nullptr, 0},
    {"arctan", 1, PK_ORDINARY, primArctan, nullptr, 0},
    {"pi", 0, PK_ORDINARY, primPi, nullptr, 0},
    {"exp", 1, PK_ORDINARY, primExp, nullptr, 0},
    {"ln", 1, PK_ORDINARY, primLn, nullptr, 0},
    {"log", 1, PK_ORDINARY, primLog, nullptr, 0},
    {"atan2", 2, PK_ORDINARY, primAtan2, nullptr, 0},
    {"random", 1, PK_ORDINARY, primRandom, nullptr, 0},
    {".rerandom", 1, PK_ORDINARY, primDotRerandom, nullptr, 0},
    {"rerandom", 0, PK_ORDINARY, primRerandom, nullptr, 0},
    {"and", 2, PK_NARY, nullptr, primAnd, 0},
    {"or", 2, PK_NARY, nullptr, primOr, 0},
    {"not", 1, PK_ORDINARY, primNot, nullptr, 0},
    {"eq", 2, PK_ORDINARY, primEq, nullptr, 0},
    {"number?", 1, PK_ORDINARY, primNumberP, nullptr, 0},
    {"hw", 1, PK_ORDINARY, primHw, nullptr, 0},
    {"lw", 1, PK_ORDINARY, primLw, nullptr, 0},
    {"extend", 1, PK_ORDINARY, primExtend, nullptr, 0},
    {"elw", 1, PK_ORDINARY, primElw, nullptr, 0},
    {"ehw", 1, PK_ORDINARY, primEhw, nullptr, 0},
    {"min", 2, PK_ORDINARY, primMin, nullptr, 0},
    {"max", 2, PK_ORDINARY, primMax, nullptr, 0},
    {"logand", 2, PK_ORDINARY, primLogand, nullptr, 0},
    {"logior", 2, PK_ORDINARY, primLogior, nullptr, 0},
    {"logxor", 2, PK_ORDINARY, primLogxor, nullptr, 0},
    {"lsh", 2, PK_ORDINARY, primLsh, nullptr, 0},
};

}  // namespace

const PrimitiveTable arithmeticPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};
