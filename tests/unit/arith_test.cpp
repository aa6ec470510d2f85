// Number primitives called directly: the input count an n-ary handler is
// given, how much of the stack each takes, and the cancellation of sums in
// objects with their own namespace.
#include <cstring>
#include <initializer_list>

#include "kernel/eval/process.h"
#include "kernel/prims/arith.h"
#include "kernel/prims/families.h"
#include "kernel/prims/getters.h"
#include "kernel/symbols/properties.h"
#include "tests/unit/test_kernel.h"

namespace {

const PrimitiveRow* rowOf(const char* name) {
  for (int32_t k = 0; k < arithmeticPrimitives.count; ++k)
    if (std::strcmp(arithmeticPrimitives.rows[k].name, name) == 0) return &arithmeticPrimitives.rows[k];
  return nullptr;
}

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
    int16_t before = stackTop();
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
  void ownNamespace() { currentProcess->context.data |= OWN_NAMESPACE; }
};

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
  run("+", {100, 5, 6}, 0, 2);
  EXPECT_EQ(number(), 11);
}

TEST_F(ArithTest, SumCancelsOnlyInOwnNamespace) {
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
    currentProcess->context.data &= ~static_cast<uint32_t>(OWN_NAMESPACE);
    run(name, {0.3, 0.1 + 0.2}, 0, 2);
    EXPECT_NE(number(), 0.0) << name;
    ownNamespace();
    run(name, {0.3, 0.1 + 0.2}, 0, 2);
    EXPECT_EQ(number(), 0.0) << name;
    run(name, {1e15 + 1, 1e15}, 0, 2);
    EXPECT_EQ(number(), 1) << name;  // whole numbers compare exactly
  }
}

TEST_F(ArithTest, EqualityFoldsCaseAgainAfterIdentical) {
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
  bootSeed = 99;
  run("rerandom", {}, 0, 0);
  EXPECT_EQ(randomState1, 99u);
  EXPECT_EQ(randomState2, 99u);
  run("random", {16384}, 0, 1);
  EXPECT_EQ(randomState1, 99u * 1033u % 1048583u);
  EXPECT_EQ(randomState2, 99u * 1031u % 1048589u);
  EXPECT_EQ(number(), (randomState1 + randomState2) & 16383u);
}

}  // namespace
