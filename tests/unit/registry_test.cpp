// Primitive bindings: what each name is bound to as Logo sees it, shared
// handlers, the fixed order of interning, and the start-up check that
// refuses faulty family tables.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "host/kernel_init.h"
#include "host/serial.h"
#include "kernel/eval/states.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "tests/unit/test_kernel.h"

namespace {

class RegistryTest : public KernelTest {};
class RegistryConsoleTest : public ConsoleTest {};

Value bindingOf(const char* name, int32_t key) {
  Value word{T_WORD, 0, internSymbol(name)};
  Value binding{0, 0, 0};
  getProperty(&word, &binding, key);
  return binding;
}

uint32_t signExtended(int16_t n) { return static_cast<uint32_t>(static_cast<int32_t>(n)); }

// What "getnargs" reports and what calling the name does, for a name of
// each family and kind, host names and host names included.
TEST_F(RegistryConsoleTest, NamesBindAsLogoSeesThem) {
  struct Case { const char* name; const char* nargs; } cases[] = {
      {"sum", "2"}, {"first", "1"}, {"pi", "0"}, {"copydef", "4"}, {"launch", "1"},
      {"kill-object", "1"}, {"ifelse", "3"}, {"repeat", "2"}, {"co", "0"}, {"malloc", "1"},
      {".setbaud", "3"}, {"sendl", "1"}, {"wait", "1"}, {"bootprefix", "0"},
      {"copyrecorddata", "3"}, {"oleprim", "3"},
  };
  for (const Case& c : cases) {
    std::string line = std::string("send getnargs \"sys \"") + c.name;
    EXPECT_EQ(typeWithoutPrompts({line, "send primitive? \"" + std::string(c.name)}),
              std::string(c.nargs) + "true")
        << c.name;
  }
  EXPECT_EQ(typeWithoutPrompts({"send (sum 1 2 3 4)", "repeat 2 [send 1]",
                                "send ifelse true [\"a] [\"b]"}),
            "1011a");
  // Names whose family is not there answer as host names.
  removeHostKernelFamily(&serialPrimitives);
  kernelInit();
  EXPECT_EQ(typeWithoutPrompts({".recc"}), "I don't know how to .recc\r\n");
  EXPECT_EQ(typeWithoutPrompts({".rtsenable 1"}), "I don't know how to .rtsenable\r\n");
  addHostKernelFamily(&serialPrimitives);
}

// The listings after start-up: the names of every order once under "sys"
// (the infix operators aside), the infix operators under "prim".
TEST_F(RegistryConsoleTest, EveryNameIsListedOnce) {
  EXPECT_EQ(typeWithoutPrompts({"send count primitives \"sys", "send primitives \"prim"}),
            "294* + - / = < >");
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

// Every special form's binding names a state the evaluator runs as a
// special form, and the names that share a form share its state.
TEST_F(RegistryTest, SpecialFormsReachSpecialFormStates) {
  int32_t specials = 0;
  for (int32_t i = 0; i < kernelPrimitiveCount; ++i) {
    Value binding = bindingOf(kernelPrimitiveOrder[i], PROP_PRIMITIVE);
    if (binding.type != T_SPECIAL) continue;
    ++specials;
    EXPECT_TRUE(isSpecialFormState(binding.data)) << kernelPrimitiveOrder[i];
  }
  EXPECT_EQ(specials, 28);
  EXPECT_EQ(bindingOf("op", PROP_PRIMITIVE).data, bindingOf("output", PROP_PRIMITIVE).data);
  EXPECT_EQ(bindingOf(".ask", PROP_PRIMITIVE).data, bindingOf("ask", PROP_PRIMITIVE).data);
  EXPECT_EQ(bindingOf("sum", PROP_PRIMITIVE).type, static_cast<uint32_t>(T_NARY));
  EXPECT_EQ(bindingOf("sum", PROP_PRIMITIVE).aux, 2u);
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

// Names are interned as they are registered, so within one symbol bucket
// the positions of the names follow the order (words that the fixed-word
// table and the trace templates intern first are left out).
TEST_F(RegistryTest, NamesAreInternedInTheFixedOrder) {
  std::map<uint32_t, uint32_t> lastPosition;
  const char* early[] = {"true", "false", "end", "to", "make-object", "object", "define", "sys",
                         "core", "prim", ".prim", ")", "("};
  for (int32_t i = 0; i < kernelPrimitiveCount; ++i) {
    const char* name = kernelPrimitiveOrder[i];
    bool isEarly = false;
    for (const char* e : early) isEarly = isEarly || std::strcmp(e, name) == 0;
    if (isEarly) continue;
    uint16_t exact = exactId(lookupSymbol(name));
    uint32_t bucket = exact % 256;
    uint32_t position = exact / 256;
    EXPECT_GT(position, lastPosition[bucket]) << name;
    lastPosition[bucket] = position;
  }
  EXPECT_STREQ(kernelPrimitiveOrder[0], "hexout");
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
  EXPECT_EQ(specialWords[SW_EMPTY], symbolTable.emptyWordId);
  EXPECT_EQ(specialWords[SW_PLAIN_END], internSymbol("end"));
  ASSERT_EQ(traceStartTemplate.type, static_cast<uint32_t>(T_LIST));
  ASSERT_EQ(traceEndTemplate.type, static_cast<uint32_t>(T_LIST));
  EXPECT_EQ(remainingCount(&traceStartTemplate), 4);
  EXPECT_EQ(remainingCount(&traceEndTemplate), 6);
}

// ---- The start-up check ----------------------------------------------------
// Each case hands the kernel a host family with one faulty row and starts
// it again, in a child process: the check must end it with the message.

void primStandIn() {}
void primStandInNary(int32_t) {}

const PrimitiveRow kSecondFirst[] = {{"first", 1, PK_ORDINARY, primStandIn, nullptr, 0}};
const PrimitiveRow kNaryWithoutHandler[] = {{".recc", 1, PK_NARY, primStandIn, nullptr, 0}};
const PrimitiveRow kWithoutHandler[] = {{".recc", 1, PK_ORDINARY, nullptr, nullptr, 0}};
const PrimitiveRow kBesideItsHandler[] = {
    {".recc", 1, PK_ORDINARY, primStandIn, primStandInNary, 0}};
const PrimitiveRow kFormWithHandler[] = {{".recc", 1, PK_SPECIAL, primStandIn, nullptr, S_Repeat}};
const PrimitiveRow kNotAFormState[] = {{".recc", 1, PK_SPECIAL, nullptr, nullptr, S_AfterInput}};
const PrimitiveRow kStartState[] = {{".recc", 1, PK_SPECIAL, nullptr, nullptr, S_ProcessStart}};
const PrimitiveRow kNegativeCount[] = {{".recc", -1, PK_ORDINARY, primStandIn, nullptr, 0}};
const PrimitiveRow kInNoOrder[] = {{"no-such-primitive", 0, PK_ORDINARY, primStandIn, nullptr, 0}};
const PrimitiveRow kTwiceInOneFamily[] = {{".recc", 1, PK_ORDINARY, primStandIn, nullptr, 0},
                                          {".recc", 1, PK_ORDINARY, primStandIn, nullptr, 0}};

const PrimitiveTable kSecondFirstTable{kSecondFirst, 1};
const PrimitiveTable kNaryWithoutHandlerTable{kNaryWithoutHandler, 1};
const PrimitiveTable kWithoutHandlerTable{kWithoutHandler, 1};
const PrimitiveTable kBesideItsHandlerTable{kBesideItsHandler, 1};
const PrimitiveTable kFormWithHandlerTable{kFormWithHandler, 1};
const PrimitiveTable kNotAFormStateTable{kNotAFormState, 1};
const PrimitiveTable kStartStateTable{kStartState, 1};
const PrimitiveTable kNegativeCountTable{kNegativeCount, 1};
const PrimitiveTable kInNoOrderTable{kInNoOrder, 1};
const PrimitiveTable kTwiceInOneFamilyTable{kTwiceInOneFamily, 2};

// ".recc" falls back to its host-name row: the faulty rows are its only
// other rows.
void startWith(const PrimitiveTable* table) {
  removeHostKernelFamily(&serialPrimitives);
  addHostKernelFamily(table);
  kernelInit();
}

TEST_F(RegistryTest, TheStartUpCheckRefusesFaultyTables) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case { const PrimitiveTable* table; const char* message; } cases[] = {
      {&kSecondFirstTable, "\"first\" has two rows"},
      {&kTwiceInOneFamilyTable, "\".recc\" has two rows"},
      {&kNaryWithoutHandlerTable, "\".recc\" is n-ary without an n-ary handler"},
      {&kWithoutHandlerTable, "\".recc\" has no handler"},
      {&kBesideItsHandlerTable, "\".recc\" sets the fields of another kind of binding"},
      {&kFormWithHandlerTable, "\".recc\" sets the fields of another kind of binding"},
      {&kNotAFormStateTable, "\".recc\" is a special form without a special-form state"},
      {&kStartStateTable, "\".recc\" is a special form without a special-form state"},
      {&kNegativeCountTable, "\".recc\" has a negative input count"},
      {&kInNoOrderTable, "\"no-such-primitive\" has a row no registration order names"},
  };
  for (const Case& c : cases) EXPECT_DEATH(startWith(c.table), c.message) << c.message;
}

TEST_F(RegistryTest, TheStartUpCheckRefusesFaultyOrders) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(registerNamedPrimitive("unheard-of"),
               "\"unheard-of\" is in a registration order but has no row");
  EXPECT_DEATH(registerNamedPrimitive("first"), "\"first\" is registered twice");
}

// A host row stands in for the host-name row of its name, with its own
// input count, and the host-name row no longer binds the name.
const PrimitiveRow kRecvBuilt[] = {{".recc", 2, PK_ORDINARY, primStandIn, nullptr, 0}};
const PrimitiveTable kRecvBuiltTable{kRecvBuilt, 1};

bool recvIsTheHostRow() {
  startWith(&kRecvBuiltTable);
  Value binding = bindingOf(".recc", PROP_PRIMITIVE);
  return binding.aux == 2 && primitiveHandlerAt(binding.data) == primStandIn;
}

TEST_F(RegistryTest, AHostRowStandsInForTheHostNameRow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(recvIsTheHostRow() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
