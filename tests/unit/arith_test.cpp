// Number primitives called directly: the input count an n-ary handler is
// given, how much of the stack each takes, and the cancellation of sums in
// objects with their own namespace.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <initializer_list>

#include "kernel/eval/process.h"
#include "kernel/prims/arith.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/symbols/properties.h"
#include "tests/unit/test_kernel.h"

namespace {

// Looks the primitive up by its exact name, letter case included. A name that is not in the table
// gives null, which run() checks before it touches the row.
const PrimitiveRow* rowOf(const char* name) {
  for (int32_t k = 0; k < arithmeticPrimitives.count; ++k)
    if (std::strcmp(arithmeticPrimitives.rows[k].name, name) == 0) return &arithmeticPrimitives.rows[k];
  return nullptr;
}

// Pushes in the order written, so the last input ends on top of the stack: after {100, 1, 2} a
// handler that takes two gets 1 and 2, and 100 stays below.
void pushNumbers(std::initializer_list<double> inputs) {
  for (double d : inputs) {
    Value v{};
    setNumber(d, &v);
    pushValue(&v);
  }
}

class ArithTest : public KernelTest {
 protected:
  // Pushes the inputs, runs the handler and checks that it took exactly
  // `taken` entries off the stack.
  void run(const char* name, std::initializer_list<double> inputs, int32_t count, int taken) {
    const PrimitiveRow* row = rowOf(name);
    ASSERT_NE(row, nullptr) << name;
    pushNumbers(inputs);
    // Read after the push, so the difference below counts just what the handler took, not what the
    // test put there.
    int16_t before = stackTop();
    // Only an n-ary row is told the count. For other rows the count given to run() is ignored,
    // which is why their tests pass 0.
    if (row->kind == PK_NARY)
      row->nary(count);
    else
      row->handler();
    EXPECT_EQ(before - stackTop(), taken) << name;
  }
  double number() {
    EXPECT_EQ(reg_result.type, T_NUMBER);
    return numberOf(reg_result);
  }
  // The flag stays set for the rest of the test, so a test that also wants the plain behaviour
  // must check that first or clear the bit itself.
  void ownNamespace() { currentProcess->context.data |= OWN_NAMESPACE; }
};

// The count -1 asks for the default. The 100 at the bottom is a guard: a handler that took it too
// would give 103 and 1200 instead of 3 and 12.
TEST_F(ArithTest, NaryDefaultCountTakesTwoInputs) {
  run("sum", {100, 1, 2}, -1, 2);
  EXPECT_EQ(number(), 3);
  run("product", {100, 3, 4}, -1, 2);
  EXPECT_EQ(number(), 12);
}

TEST_F(ArithTest, NaryCountTakesThatManyInputs) {
  run("sum", {100, 1, 2, 3, 4}, 4, 4);
  EXPECT_EQ(number(), 10);
  run("product", {2, 3, 4}, 3, 3);
  EXPECT_EQ(number(), 24);
  // A count of 0 is not the default of two: nothing leaves the stack, and the result is the
  // neutral value, 0 for a sum and 1 for a product.
  run("sum", {100}, 0, 0);
  EXPECT_EQ(number(), 0);
  run("product", {100}, 0, 0);
  EXPECT_EQ(number(), 1);
}

TEST_F(ArithTest, ConnectivesWithoutInputs) {
  run("and", {}, 0, 0);
  EXPECT_EQ(reg_result.type, T_BOOLEAN);
  EXPECT_NE(reg_result.data, 0u);
  run("or", {}, 0, 0);
  EXPECT_EQ(reg_result.type, T_BOOLEAN);
  EXPECT_EQ(reg_result.data, 0u);
}

TEST_F(ArithTest, InfixPlusIsSumOfTwo) {
  // The 0 here does not mean "no inputs": + still takes its two, and the 100 below them must not
  // be added.
  run("+", {100, 5, 6}, 0, 2);
  EXPECT_EQ(number(), 11);
}

TEST_F(ArithTest, SumCancelsOnlyInOwnNamespace) {
  // In doubles 0.3 - 0.1 - 0.2, added left to right, leaves about -2.8e-17 rather than 0. That
  // remainder must survive here and become an exact 0 once the flag is set.
  run("sum", {0.3, -0.1, -0.2}, 3, 3);
  EXPECT_NE(number(), 0.0);
  ownNamespace();
  run("sum", {0.3, -0.1, -0.2}, 3, 3);
  EXPECT_EQ(number(), 0.0);
  run("+", {0.1, 0.2}, 0, 2);
  EXPECT_EQ(number(), 0.1 + 0.2);  // nothing to cancel: plain addition
}

TEST_F(ArithTest, DifferenceCancelsOnlyInOwnNamespace) {
  for (const char* name : {"difference", "diff", "-"}) {
    // The round before left the flag set, so it is cleared before the plain case is tried under
    // the next name.
    currentProcess->context.data &= ~static_cast<uint32_t>(OWN_NAMESPACE);
    run(name, {0.3, 0.1 + 0.2}, 0, 2);
    EXPECT_NE(number(), 0.0) << name;
    ownNamespace();
    run(name, {0.3, 0.1 + 0.2}, 0, 2);
    EXPECT_EQ(number(), 0.0) << name;
    // Both numbers print as 1e+15 to twelve digits, so a cancellation that looked only at the
    // printed form would wrongly give 0 here.
    run(name, {1e15 + 1, 1e15}, 0, 2);
    EXPECT_EQ(number(), 1) << name;  // whole numbers compare exactly
  }
}

// Numbers are equal when both are whole and the same, or when they print
// alike to twelve digits; numbersEqual decides most pairs without printing
// them, and must answer as the printed forms do, next to every boundary.
bool printedAlike(double a, double b) {
  char ba[64];
  char bb[64];
  std::snprintf(ba, sizeof ba, "%1.12g", a);
  std::snprintf(bb, sizeof bb, "%1.12g", b);
  return std::strcmp(ba, bb) == 0;
}

// False for a NaN, since it does not equal itself, so a pair with a NaN is left to the printed
// forms.
bool wholeNumber(double d) { return std::floor(d) == d; }

TEST_F(ArithTest, NumbersEqualAsTheirPrintedForms) {
  const double bases[] = {0.1 + 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1.5, 0.5, 1e-5, 123456.789, 999999999999.5,
                          0.99999999999949, 0.99999999999951, 9.9999999999995, 1e15 + 0.5, 2.2250738585072014e-308,
                          2.2250738585072009e-308, 1e-310, 4.9e-324, 1e300 / 7, 4503599627370495.5};
  // One step in the twelfth digit is between 1e-12 and 1e-11 of the number, depending on its
  // leading digits. These factors therefore land below, around and beyond a rounding boundary, and
  // -1 gives the opposite sign.
  const double factors[] = {1, 1 + 1e-13, 1 - 1e-13, 1 + 4e-12, 1 - 4e-12, 1 + 6e-12, 1 + 1e-11, 1 + 2e-11,
                            1 + 1e-10, 1.01, -1};
  for (double base : bases) {
    for (double sign : {1.0, -1.0}) {
      double a = base * sign;
      for (double f : factors) {
        for (double b : {a * f, std::nextafter(a, 0.0), std::nextafter(a, 1e308), std::nextafter(a, -1e308)}) {
          // A whole number beside a fraction goes by print: 4503599627370495.5 and its upper
          // neighbour 4503599627370496 both print as 4.50359962737e+15, so they count as equal.
          bool expected = wholeNumber(a) && wholeNumber(b) ? a == b : printedAlike(a, b);
          EXPECT_EQ(numbersEqual(a, b), expected) << a << " " << b;
          EXPECT_EQ(numbersEqual(b, a), expected) << b << " " << a;
        }
      }
    }
  }
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b;
    bool equal;
  } cases[] = {{0.0, -0.0, true},     {1e15, 1e15 + 1, false}, {inf, inf, true},    {inf, -inf, false},
               {inf, 1.5, false},     {nan, nan, true},        {nan, 1.5, false},
               {1e300, 1e300, true},  {1e308, -1e308, false},  {0.5, -0.5, false}, {2.5, 2.5, true}};
  for (const Case& c : cases) EXPECT_EQ(numbersEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
  // A NaN's sign shows in its printed form on some C libraries only.
  EXPECT_EQ(numbersEqual(nan, -nan), printedAlike(nan, -nan));
}

TEST_F(ArithTest, EqualityFoldsCaseAgainAfterIdentical) {
  // Its result does not matter here. It runs first so that a case-sensitive setting it left behind
  // would make the comparison below fail.
  run("identical?", {3, 3}, 0, 2);
  Value upper = word("Abc");
  Value lower = word("abc");
  EXPECT_TRUE(valuesEqual(&upper, &lower));
}

TEST_F(ArithTest, RerandomSeedsBothStates) {
  run(".rerandom", {-1}, 0, 1);
  EXPECT_EQ(randomState1, 0xFFFFFFFFu);
  EXPECT_EQ(randomState2, 0xFFFFFFFFu);
  EXPECT_EQ(reg_result.type, T_NOTHING);
  // Without an input the seed comes from bootSeed, so the test sets a known one.
  bootSeed = 99;
  run("rerandom", {}, 0, 0);
  EXPECT_EQ(randomState1, 99u);
  EXPECT_EQ(randomState2, 99u);
  run("random", {16384}, 0, 1);
  EXPECT_EQ(randomState1, 99u * 1033u % 1048583u);
  EXPECT_EQ(randomState2, 99u * 1031u % 1048589u);
  // The mask works as a remainder because 16384 is a power of two. From seed 99 the states become
  // 102267 and 102069, their sum is 204336, and the result is 7728.
  EXPECT_EQ(number(), (randomState1 + randomState2) & 16383u);
}

}  // namespace
