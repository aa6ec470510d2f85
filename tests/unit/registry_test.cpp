// Primitive bindings: kinds, counts, keys, shared handlers and the fixed
// registration order.
#include <cstring>
#include <map>
#include <string>

#include "host/kernel_init.h"
#include "kernel/prims/families.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "tests/unit/test_kernel.h"

namespace {

class RegistryTest : public KernelTest {};

Value bindingOf(const char* name, int32_t key) {
  Value word{T_WORD, 0, internSymbol(name)};
  Value binding{0, 0, 0};
  getProperty(&word, &binding, key);
  return binding;
}

uint32_t signExtended(int16_t n) { return static_cast<uint32_t>(static_cast<int32_t>(n)); }

TEST_F(RegistryTest, EveryNameIsBoundWithItsKindAndCount) {
  for (int32_t i = 0; i < kernelPrimitiveCount; ++i) {
    const KernelPrimitive& entry = kernelPrimitiveOrder[i];
    bool infix = entry.kind == PK_INFIX;
    Value binding = bindingOf(entry.name, infix ? PROP_INFIX : PROP_PRIMITIVE);
    uint32_t type = entry.kind == PK_NARY ? T_NARY : entry.kind == PK_SPECIAL ? T_SPECIAL : T_PRIMITIVE;
    EXPECT_EQ(binding.type, type) << entry.name;
    EXPECT_EQ(binding.aux, signExtended(entry.inputs)) << entry.name;
    if (entry.kind == PK_SPECIAL) { EXPECT_EQ(binding.data, static_cast<uint32_t>(entry.code)) << entry.name; }
    if (entry.kind == PK_NARY) { EXPECT_NE(naryHandlerAt(binding.data), nullptr) << entry.name; }
    if (entry.kind == PK_ORDINARY || infix) {
      EXPECT_NE(primitiveHandlerAt(binding.data), nullptr) << entry.name;
    }
  }
}

TEST_F(RegistryTest, InfixOperatorsLiveOnlyUnderTheInfixKey) {
  for (const char* name : {"+", "-", "*", "/", "=", "<", ">"}) {
    EXPECT_EQ(bindingOf(name, PROP_PRIMITIVE).type, static_cast<uint32_t>(T_NOTHING)) << name;
    EXPECT_EQ(bindingOf(name, PROP_INFIX).type, static_cast<uint32_t>(T_PRIMITIVE)) << name;
  }
  EXPECT_EQ(bindingOf("+", PROP_INFIX).aux, signExtended(-2));
  EXPECT_EQ(bindingOf("*", PROP_INFIX).aux, signExtended(-3));
  EXPECT_EQ(bindingOf("=", PROP_INFIX).aux, signExtended(-1));
  EXPECT_EQ(bindingOf("sum", PROP_INFIX).type, static_cast<uint32_t>(T_NOTHING));
}

TEST_F(RegistryTest, SpecialFormsCarryTheirCodes) {
  struct Case { const char* name; uint32_t inputs; uint32_t code; } cases[] = {
      {"(", 0, 31}, {"if", 2, 15}, {"ifelse", 3, 16}, {"op", 1, 19}, {"output", 1, 19},
      {".prim", 1, 41}, {"core-core", 2, 40}, {"ask", 2, 23}, {".ask", 2, 23},
  };
  for (const Case& c : cases) {
    Value binding = bindingOf(c.name, PROP_PRIMITIVE);
    EXPECT_EQ(binding.type, static_cast<uint32_t>(T_SPECIAL)) << c.name;
    EXPECT_EQ(binding.aux, c.inputs) << c.name;
    EXPECT_EQ(binding.data, c.code) << c.name;
  }
}

// Names given one routine must be bound to one handler index, so that
// "copydef" and the trace see them as the same primitive.
TEST_F(RegistryTest, SharedNamesShareOneHandler) {
  struct Group { const char* names[3]; } groups[] = {
      {{"diff", "difference", nullptr}}, {{"quotient", nullptr, nullptr}},
      {{"equal?", nullptr, nullptr}}, {{">>", "greater?", nullptr}}, {{"<<", "less?", nullptr}},
      {{"se", "sentence", nullptr}}, {{"butfirst", "bf", nullptr}}, {{"butlast", "bl", nullptr}},
  };
  const char* infixPartner[] = {"-", "/", "=", ">", "<", nullptr, nullptr, nullptr};
  int g = 0;
  for (const Group& group : groups) {
    Value first = bindingOf(group.names[0], PROP_PRIMITIVE);
    for (const char* name : group.names) {
      if (name == nullptr) continue;
      Value other = bindingOf(name, PROP_PRIMITIVE);
      EXPECT_EQ(other.type, first.type) << name;
      EXPECT_EQ(other.data, first.data) << group.names[0] << " and " << name;
    }
    if (infixPartner[g] != nullptr && primitiveHandlerAt(first.data) != primNotYet) {
      EXPECT_EQ(bindingOf(infixPartner[g], PROP_INFIX).data, first.data) << infixPartner[g];
    }
    ++g;
  }
}

// Family rows must agree with the order in kind and count, and name only
// names of the order: a row the order lacks would never be registered.
TEST_F(RegistryTest, FamilyRowsAgreeWithTheOrder) {
  std::map<std::string, const KernelPrimitive*> order;
  for (int32_t i = 0; i < kernelPrimitiveCount; ++i)
    order[kernelPrimitiveOrder[i].name] = &kernelPrimitiveOrder[i];
  const PrimitiveTable* families[] = {&arithmeticPrimitives, &listPrimitives, &wordPrimitives,
                                      &namePrimitives, &reflectionPrimitives, &storePrimitives,
                                      &objectPrimitives, &processPrimitives};
  for (const PrimitiveTable* family : families) {
    for (int32_t i = 0; i < family->count; ++i) {
      const PrimitiveRow& row = family->rows[i];
      auto it = order.find(row.name);
      ASSERT_NE(it, order.end()) << row.name;
      EXPECT_EQ(row.kind, it->second->kind) << row.name;
      EXPECT_EQ(row.inputs, it->second->inputs) << row.name;
      if (row.kind == PK_NARY) { EXPECT_NE(row.nary, nullptr) << row.name; }
      if (row.kind == PK_ORDINARY || row.kind == PK_INFIX) { EXPECT_NE(row.handler, nullptr) << row.name; }
    }
  }
}

// Names are interned as they are registered, so within one symbol bucket
// the positions of the names follow the order (words that the fixed-word
// table and the trace templates intern first are left out).
TEST_F(RegistryTest, NamesAreInternedInTheFixedOrder) {
  std::map<uint32_t, uint32_t> lastPosition;
  const char* early[] = {"true", "false", "end", "to", "make-object", "object", "define", "sys",
                         "core", "prim", ".prim", ")", "("};
  for (int32_t i = 0; i < kernelPrimitiveCount; ++i) {
    const char* name = kernelPrimitiveOrder[i].name;
    bool isEarly = false;
    for (const char* e : early) isEarly = isEarly || std::strcmp(e, name) == 0;
    if (isEarly) continue;
    uint16_t exact = exactId(lookupSymbol(name));
    uint32_t bucket = exact % 256;
    uint32_t position = exact / 256;
    EXPECT_GT(position, lastPosition[bucket]) << name;
    lastPosition[bucket] = position;
  }
}

TEST_F(RegistryTest, TheOrderHasItsEnds) {
  ASSERT_GT(kernelPrimitiveCount, 2);
  EXPECT_STREQ(kernelPrimitiveOrder[0].name, "hexout");
  EXPECT_STREQ(kernelPrimitiveOrder[2].name, "+");
  int32_t specials = 0;
  for (int32_t i = 0; i < kernelPrimitiveCount; ++i)
    specials += kernelPrimitiveOrder[i].kind == PK_SPECIAL ? 1 : 0;
  EXPECT_EQ(specials, 28);
  EXPECT_EQ(kernelPrimitiveCount - specials, 202);
  EXPECT_STREQ(kernelPrimitiveOrder[kernelPrimitiveCount - specials - 1].name, "casingaddr");
}

TEST_F(RegistryTest, HandlerIndexesSurviveARebuild) {
  uint32_t sum = bindingOf("sum", PROP_PRIMITIVE).data;
  uint32_t first = bindingOf("first", PROP_PRIMITIVE).data;
  kernelInit();
  EXPECT_EQ(bindingOf("sum", PROP_PRIMITIVE).data, sum);
  EXPECT_EQ(bindingOf("first", PROP_PRIMITIVE).data, first);
  EXPECT_EQ(handlerIndex(primNotYet), handlerIndex(primNotYet));
  EXPECT_EQ(primitiveHandlerAt(0), nullptr);
}

TEST_F(RegistryTest, NamesWithoutAFamilyRaiseDontKnowHow) {
  try {
    primNotYet();
    FAIL();
  } catch (const LogoError& e) {
    EXPECT_EQ(e.code, ERR_DONT_KNOW_HOW);
  }
}

TEST_F(RegistryTest, ReRegisteringReplacesTheBinding) {
  registerPrimitive("first", 3, primNotYet);
  Value binding = bindingOf("first", PROP_PRIMITIVE);
  EXPECT_EQ(binding.aux, 3u);
  EXPECT_EQ(primitiveHandlerAt(binding.data), primNotYet);
}

TEST_F(RegistryTest, FixedWordsAndTraceTemplates) {
  EXPECT_EQ(specialWords[SW_TRUE + 3], internSymbol("true"));
  EXPECT_EQ(specialWords[SW_TO + 7], internSymbol("to"));
  EXPECT_EQ(specialWords[SW_EMPTY], emptyWordId);
  EXPECT_EQ(specialWords[SW_PLAIN_END], internSymbol("end"));
  ASSERT_EQ(traceStartTemplate.type, static_cast<uint32_t>(T_LIST));
  ASSERT_EQ(traceEndTemplate.type, static_cast<uint32_t>(T_LIST));
  EXPECT_EQ(remainingCount(&traceStartTemplate), 4);
  EXPECT_EQ(remainingCount(&traceEndTemplate), 6);
}

}  // namespace
