// Input getters, word conversions and the equality family.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/eval/process.h"
#include "kernel/prims/getters.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "tests/unit/test_kernel.h"

namespace {

// The tests switch these process-wide settings on halfway through, so they go back to their
// defaults after each test. Without that, a comma left in decimalChar or a set exactCompare would
// change the results of whichever test runs next.
class GettersTest : public KernelTest {
 protected:
  void TearDown() override {
    exactCompare = 0;
    decimalChar = '.';
    dbcsMode = 0;
  }
};

// Inputs are described by a short text: "n:2.5" a number, "w:abc" a word,
// "s:abc" a long word (T_STRING), "q:abc" quoted, "d:abc" dotted, "b:1" a
// boolean, "l:1 [2 3]" a list read from the text, "e:" the empty list.
Value make(const std::string& desc) {
  // Drops the letter and the colon, so "e:" and "w:" leave an empty text. A description shorter
  // than two characters makes substr throw.
  std::string text = desc.substr(2);
  Value v{0, 0, 0};
  switch (desc[0]) {
    case 'n': setNumber(std::stod(text), &v); break;
    case 'w': setValue(T_WORD, 0, internSymbol(text.c_str()), &v); break;
    case 'q': setValue(T_QUOTED, 0, internSymbol(text.c_str()), &v); break;
    case 'd': setValue(T_DOTS, 0, internSymbol(text.c_str()), &v); break;
    case 'b': setValue(T_BOOLEAN, 0, text == "1" ? 1u : 0u, &v); break;
    case 's': {
      // The size is counted in units of 12 bytes with one added, which leaves room for the
      // terminator. Eleven characters and their NUL fill one unit; twelve characters already ask
      // for two (12 / 12 + 1).
      newList(&v, static_cast<int32_t>(text.size() / 12 + 1), T_STRING);
      std::memcpy(nodeText(v.data), text.c_str(), text.size() + 1);
      break;
    }
    // The reader leaves its list in reg_result, so making an "l:" value overwrites that register.
    // A test that checks reg_result after a call has to make its inputs before the call.
    case 'l': readText(text.c_str()); moveValue(&reg_result, &v); break;
    // "e:" ends here and keeps the all-zero value, which is the empty list. An unknown letter does
    // the same, so a mistyped description acts as an empty list instead of failing.
    default: break;
  }
  return v;
}

void pushNumber(double d) {
  Value v{0, 0, 0};
  setNumber(d, &v);
  pushValue(&v);
}

// Makes the value, stacks it and then clears the local one, so the tests have nothing to release
// for inputs given this way.
void push(const std::string& desc) {
  Value v = make(desc);
  pushValue(&v);
  clearValue(&v);
}

// Runs the getter and gives the ErrorCode it raised, or -1.
template <typename F>
int codeOf(F getter) {
  // Only LogoError is caught; another exception passes through and fails the test. The tables use
  // -1, or a code below zero, to mean that the getter returned normally.
  try {
    getter();
  } catch (const LogoError& e) {
    return e.code;
  }
  return -1;
}

std::string textOf(const Value& v) { return valueText(&v); }

// A comma works as the decimal sign even while decimalChar is a point, and a leading space is
// skipped. The expected numbers are exact in binary, so plain equality is enough.
TEST_F(GettersTest, PopNumberAcceptsNumericWords) {
  struct Case { const char* input; double expected; } cases[] = {
      {"n:3", 3}, {"w:2.5", 2.5}, {"w:2,5", 2.5}, {"w: 7", 7}, {"s:-12", -12}, {"w:1e3", 1000},
  };
  for (const Case& c : cases) {
    push(c.input);
    EXPECT_EQ(popNumber(), c.expected) << c.input;
  }
}

// A quoted 3 is refused although its text is a number, and so are booleans and lists. The refused
// value must be in reg_result unchanged, type included, because the error message names it from
// there.
TEST_F(GettersTest, PopNumberRefusesOtherInputsNamingThem) {
  const char* refused[] = {"w:", "w:abc", "l:1", "b:1", "w:true", "q:3", "e:"};
  for (const char* input : refused) {
    Value expected = make(input);
    pushValue(&expected);
    EXPECT_EQ(codeOf(popNumber), ERR_DOES_NOT_LIKE_RESULT) << input;
    EXPECT_TRUE(valuesIdentical(&reg_result, &expected)) << input;
    clearValue(&expected);
  }
}

// Whole turns are added or taken away until the angle is at least 0 and below 360. So 370 gives
// 10, -725 gives 355 (three turns added), and 360 itself gives 0.
TEST_F(GettersTest, PopAngleReducesIntoOneTurn) {
  struct Case { double input; double expected; } cases[] = {
      {370, 10}, {-30, 330}, {360, 0}, {720, 0}, {45.5, 45.5}, {-360, 0}, {-725, 355},
  };
  for (const Case& c : cases) {
    pushNumber(c.input);
    EXPECT_DOUBLE_EQ(popAngle(), c.expected) << c.input;
  }
}

// The fraction is cut toward zero, then the low 32 bits are read as a signed number. 4294967301 is
// 2^32 + 5 and gives 5; 4294967295 has all 32 bits set and gives -1. NaN and infinity give 0 and
// raise no error.
TEST_F(GettersTest, PopIntegerKeepsTheLowWordOfTheTruncatedNumber) {
  struct Case { double input; int32_t expected; } cases[] = {
      {4294967295.0, -1}, {4294967301.0, 5}, {3.9, 3}, {-3.9, -3}, {2147483648.0, INT32_MIN},
      {-4294967296.0 * 1024 - 7, -7}, {NAN, 0}, {INFINITY, 0},
  };
  for (const Case& c : cases) {
    pushNumber(c.input);
    EXPECT_EQ(popInteger(), c.expected) << c.input;
  }
}

// Addresses keep every bit of the machine word (64 bits here).
TEST_F(GettersTest, PopMachineWordKeepsWholeAddresses) {
  if (sizeof(intptr_t) != 8) GTEST_SKIP() << "a 32-bit build takes addresses as popInteger does";
  // Written as 64-bit numbers, so that a 32-bit build compiles them too.
  struct Case { double input; int64_t expected; } cases[] = {
      {140737488355328.0, int64_t{1} << 47}, {4294967301.0, 4294967301}, {-1, -1}, {7.9, 7},
      {18446744073709551616.0 + 4096.0 * 4, 16384}, {-9007199254740992.0, -9007199254740992},
      {NAN, 0}, {-INFINITY, 0},
  };
  // Same rule as popInteger, but with 64 bits kept: 2^47 comes through whole, and 2^64 + 16384
  // wraps to 16384. Doubles just above 2^64 are 4096 apart, so the addend has to be a multiple of
  // 4096 to survive in the input.
  for (const Case& c : cases) {
    pushNumber(c.input);
    EXPECT_EQ(static_cast<int64_t>(popMachineWord()), c.expected) << c.input;
  }
}

// The limits apply to the number before its fraction is cut. 65535.5 would truncate to 65535 and
// -0.5 to 0, both inside the range, yet both must be refused. 3.9 lies inside and gives 3.
TEST_F(GettersTest, PopIntegerInRangeTestsBeforeTruncating) {
  struct Case { double input; int expectedCode; int32_t expected; } cases[] = {
      {3.9, -1, 3}, {65535, -1, 65535}, {0, -1, 0},
      {65535.5, ERR_DOES_NOT_LIKE_RESULT, 0}, {-0.5, ERR_DOES_NOT_LIKE_RESULT, 0}, {NAN, ERR_DOES_NOT_LIKE_RESULT, 0},
  };
  for (const Case& c : cases) {
    pushNumber(c.input);
    int32_t got = 0;
    EXPECT_EQ(codeOf([&] { got = popIntegerInRange(0, 65535); }), c.expectedCode) << c.input;
    if (c.expectedCode < 0) { EXPECT_EQ(got, c.expected) << c.input; }
  }
}

// One column holds both outcomes: 1 or 0 for the truth value, or the negated error code for a
// refusal. Case does not matter, and the number 1 is not a truth value.
TEST_F(GettersTest, BooleanTestFollowsTheTruthWords) {
  struct Case { const char* input; int expected; } cases[] = {
      {"w:TRUE", 1}, {"w:False", 0}, {"w:true", 1}, {"s:FALSE", 0}, {"b:1", 1}, {"b:0", 0},
      {"n:1", -ERR_NOT_TRUE_FALSE_COND}, {"w:maybe", -ERR_NOT_TRUE_FALSE_COND},
      {"l:true", -ERR_NOT_TRUE_FALSE_COND}, {"s:never-interned-before", -ERR_NOT_TRUE_FALSE_COND},
  };
  for (const Case& c : cases) {
    push(c.input);
    int got = 0;
    int code = codeOf([&] { got = popBoolean(); });
    // Folds the outcome into the table's form: the value when nothing was raised, otherwise the
    // code with its sign turned.
    EXPECT_EQ(code < 0 ? got : -code, c.expected) << c.input;
  }
}

TEST_F(GettersTest, ARewrittenTruthSlotMakesItsWordTrue) {
  // The new word goes into the slot after SW_TRUE and leaves that slot itself alone, which is why
  // "true" must still count below. "YES" matches "yes" because case is ignored.
  specialWords[SW_TRUE + 1] = internSymbol("yes");
  push("w:YES");
  EXPECT_EQ(popBoolean(), 1);
  push("w:true");
  EXPECT_EQ(popBoolean(), 1);
}

// The limit is inclusive: 64 bytes still become a word, 65 are refused. The refused value reaches
// reg_result still as a T_STRING, so the failed conversion has not changed its type.
TEST_F(GettersTest, ToWordLimitsTheSpellingTo64Bytes) {
  Value ok = make("s:" + std::string(64, 'x'));
  toWord(&ok);
  EXPECT_EQ(ok.type, static_cast<uint32_t>(T_WORD));
  EXPECT_EQ(textOf(ok), std::string(64, 'x'));
  Value tooLong = make("s:" + std::string(65, 'x'));
  EXPECT_EQ(codeOf([&] { toWord(&tooLong); }), ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_STRING));
  Value list = make("l:a");
  EXPECT_EQ(codeOf([&] { toWord(&list); }), ERR_DOES_NOT_LIKE_RESULT);
  clearValue(&tooLong);
  clearValue(&list);
}

TEST_F(GettersTest, WordsAreSpelledByTheirPrintedForm) {
  struct Case { const char* input; const char* spelling; } cases[] = {
      {"n:3.5", "3.5"}, {"n:100", "100"}, {"n:0.1", "0.1"}, {"q:abc", "\"abc"},
      {"d:x", ":x"}, {"b:1", "true"}, {"s:Long", "Long"},
  };
  // Both conversions work in place, so each gets a freshly made value. The expected spelling keeps
  // the quote mark of a quoted word and the colon of a dotted one.
  for (const Case& c : cases) {
    Value v = make(c.input);
    toWord(&v);
    EXPECT_EQ(v.type, static_cast<uint32_t>(T_WORD)) << c.input;
    EXPECT_EQ(textOf(v), c.spelling) << c.input;
    Value p = make(c.input);
    printedText(&p);
    EXPECT_EQ(textOf(p), c.spelling) << c.input;
    clearValue(&p);
  }
  // The decimal sign is taken from decimalChar when the number is spelled, so the same 3.5 now
  // reads 3,5.
  decimalChar = ',';
  Value n = make("n:3.5");
  numberToWord(&n);
  EXPECT_EQ(textOf(n), "3,5");
}

// A failed conversion must leave the string as it was. A spelling that differs from a known word
// only in case does count as known: "HELLO" shares the folded id of "Hello" but keeps its own
// capitals.
TEST_F(GettersTest, ToKnownWordNeverInventsAWord) {
  Value unknown = make("s:zqxwv");
  EXPECT_FALSE(toKnownWord(&unknown));
  EXPECT_EQ(unknown.type, static_cast<uint32_t>(T_STRING));
  EXPECT_EQ(lookupSymbol("zqxwv") % 65536 < 256, true);
  SymbolId first = internSymbol("Hello");
  Value variant = make("s:HELLO");
  EXPECT_TRUE(toKnownWord(&variant));
  EXPECT_EQ(foldedId(variant.data), foldedId(first));
  EXPECT_EQ(textOf(variant), "HELLO");
  clearValue(&unknown);
}

TEST_F(GettersTest, WordTextGettersRefuseEmptyAndNonWords) {
  struct Case { const char* input; int expectedCode; const char* text; } cases[] = {
      {"n:12", -1, "12"}, {"q:a", -1, "\"a"}, {"w:abc", -1, "abc"}, {"s:long text", -1, "long text"},
      {"w:", ERR_DOES_NOT_LIKE_RESULT, ""}, {"s:", ERR_DOES_NOT_LIKE_RESULT, ""}, {"l:a b", ERR_DOES_NOT_LIKE_RESULT, ""},
      {"e:", ERR_DOES_NOT_LIKE_RESULT, ""},
  };
  for (const Case& c : cases) {
    push(c.input);
    // Starting from an empty value lets the clearValue at the end of the loop run also for the
    // refused inputs, where popWordText may not have stored anything.
    Value dst{0, 0, 0};
    EXPECT_EQ(codeOf([&] { popWordText(&dst); }), c.expectedCode) << c.input;
    if (c.expectedCode < 0) {
      // Both text types are accepted here, since the getter promises a text and not a particular
      // storage for it.
      EXPECT_TRUE(dst.type == T_WORD || dst.type == T_STRING) << c.input;
      EXPECT_EQ(textOf(dst), c.text) << c.input;
    }
    clearValue(&dst);
  }
}

TEST_F(GettersTest, PopNonEmptyTakesListsAndWords) {
  push("l:a b");
  Value dst{0, 0, 0};
  popNonEmpty(&dst);
  EXPECT_EQ(dst.type, static_cast<uint32_t>(T_LIST));
  push("n:7");
  popNonEmpty(&dst);
  EXPECT_EQ(textOf(dst), "7");
  for (const char* refused : {"e:", "w:"}) {
    push(refused);
    EXPECT_EQ(codeOf([&] { popNonEmpty(&dst); }), ERR_DOES_NOT_LIKE_RESULT) << refused;
  }
  clearValue(&dst);
}

// The text of a word is read as program text, so "print 3" becomes a list of two items and the
// number 42 a list of one. An empty list is accepted and stays T_EMPTY.
TEST_F(GettersTest, InstructionListsAreReadFromWords) {
  push("s:print 3");
  Value dst{0, 0, 0};
  popInstructionList(&dst);
  ASSERT_EQ(dst.type, static_cast<uint32_t>(T_LIST));
  EXPECT_EQ(remainingCount(&dst), 2);
  EXPECT_EQ(textOf(*listItem(&dst, 0)), "print");
  push("n:42");
  popInstructionList(&dst);
  ASSERT_EQ(dst.type, static_cast<uint32_t>(T_LIST));
  EXPECT_EQ(numberOf(*listItem(&dst, 0)), 42);
  push("e:");
  popInstructionList(&dst);
  EXPECT_EQ(dst.type, static_cast<uint32_t>(T_EMPTY));
  clearValue(&dst);
}

// The error tells the two refusals apart: a list with fewer than two items raises
// ERR_DOES_NOT_LIKE_COND, an input that is no list raises ERR_DOES_NOT_LIKE_RESULT.
TEST_F(GettersTest, LoopSpecNeedsAListOfTwoItems) {
  struct Case { const char* desc; int expectedCode; } cases[] = {
      {"l:i 3", -1}, {"l:i 1 10", -1}, {"l:i", ERR_DOES_NOT_LIKE_COND}, {"e:", ERR_DOES_NOT_LIKE_COND},
      {"w:i", ERR_DOES_NOT_LIKE_RESULT}, {"n:3", ERR_DOES_NOT_LIKE_RESULT},
  };
  for (const Case& c : cases) {
    push(c.desc);
    // The instruction list goes on top of the loop description, the order in which popLoopSpec
    // expects its two inputs.
    push("l:print :i");
    EXPECT_EQ(codeOf(popLoopSpec), c.expectedCode) << c.desc;
    if (c.expectedCode < 0) { EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_LIST)) << c.desc; }
    // A raise can leave inputs on the stack, so it is emptied before the next case.
    setStackTop(0);
  }
}

TEST_F(GettersTest, PopBindingGivesTheObjectsContext) {
  Value name = make("w:turtle");
  // The two numbers differ so that a mix-up of aux and data would show.
  bindObject(&name, 300, 301);
  pushValue(&name);
  Value dst{0, 0, 0};
  popBinding(&dst);
  EXPECT_EQ(dst.aux, 300u);
  EXPECT_EQ(dst.data, 301u);
  push("w:nobody");
  // A word without an object and a string that was never a symbol raise the same error, and the
  // name is found in reg_second, not in reg_result.
  EXPECT_EQ(codeOf([&] { popBinding(&dst); }), ERR_DOES_NOT_LIKE_SECOND);
  EXPECT_EQ(textOf(reg_second), "nobody");
  push("s:never-seen-word");
  EXPECT_EQ(codeOf([&] { popBinding(&dst); }), ERR_DOES_NOT_LIKE_SECOND);
  clearValue(&name);
}

// A number and a word are matched by spelling, not by value: 3 equals the word 3 but not 3.0.
// Lists are compared item by item and must have the same length. The empty list and the empty word
// differ, whichever comes first.
TEST_F(GettersTest, ValuesEqualTable) {
  struct Case { const char* a; const char* b; bool equal; } cases[] = {
      {"n:3", "w:3", true},          {"w:3", "n:3", true},         {"w:ABC", "w:abc", true},
      {"w:abc", "s:ABC", true},      {"l:1 [2 3]", "l:1 [2 3]", true},
      {"l:1 [2 3]", "l:1 [2 4]", false}, {"l:1 2", "l:1 2 3", false},
      {"e:", "w:", false},           {"w:", "e:", false},          {"e:", "e:", true},
      {"n:0.3", "n:0.30000000000000004", true},
      {"n:1e15", "n:1000000000000001", false},  // whole numbers compare exactly
      {"n:2", "n:2.0000000000001", true},  // otherwise to twelve digits
      {"n:3", "w:3.0", false},       {"b:1", "w:TRUE", true},      {"w:false", "b:0", true},
      {"b:1", "b:0", false},         {"q:a", "w:\"a", true},       {"d:a", "w:a", false},
      {"n:3", "q:3", false},         {"w:abc", "l:abc", false},
  };
  for (const Case& c : cases) {
    Value a = make(c.a);
    Value b = make(c.b);
    EXPECT_EQ(valuesEqual(&a, &b), c.equal) << c.a << " vs " << c.b;
    clearValue(&a);
    clearValue(&b);
  }
}

TEST_F(GettersTest, ExactCompareMakesTextsByteExact) {
  Value a = make("w:ABC");
  Value b = make("w:abc");
  // The switch takes away the folding of case only. The number 3 still equals the word 3, since
  // their spellings agree byte for byte.
  exactCompare = 1;
  EXPECT_FALSE(valuesEqual(&a, &b));
  Value n = make("n:3");
  Value w = make("w:3");
  EXPECT_TRUE(valuesEqual(&n, &w));
}

TEST_F(GettersTest, ListPositionIsOneBasedAndConsumesTheList) {
  Value list = make("l:a b 3 [c]");
  Value three = make("w:3");
  Value copy{0, 0, 0};
  // listPosition uses up the list it is given, so each search runs on a copy and the original
  // serves for the next. The word 3 finds the number 3 in third place, and 0 means not found.
  copyValue(&list, &copy);
  EXPECT_EQ(listPosition(&three, &copy), 3);
  EXPECT_EQ(copy.type, static_cast<uint32_t>(T_EMPTY));
  Value missing = make("w:z");
  copyValue(&list, &copy);
  EXPECT_EQ(listPosition(&missing, &copy), 0);
  clearValue(&list);
}

// Case is ignored and both sides are taken by their spelling: 23 is found in 1234, and "ue" in the
// boolean that prints as "true". An empty part is contained in a word.
TEST_F(GettersTest, WordContainsTable) {
  struct Case { const char* part; const char* whole; bool contained; } cases[] = {
      {"w:", "w:abc", true}, {"w:BC", "w:abcd", true}, {"w:abcde", "w:abc", false},
      {"n:23", "n:1234", true}, {"w:abc", "w:abc", true}, {"w:x", "w:abc", false},
      {"w:ue", "b:1", true},
  };
  for (const Case& c : cases) {
    Value part = make(c.part);
    Value whole = make(c.whole);
    EXPECT_EQ(wordContains(&part, &whole), c.contained) << c.part << " in " << c.whole;
  }
}

TEST_F(GettersTest, EmptinessTable) {
  struct Case { const char* input; bool empty; } cases[] = {
      {"e:", true}, {"w:", true}, {"s:", true}, {"l:a", false}, {"n:0", false}, {"b:0", false},
      {"w:a", false},
  };
  for (const Case& c : cases) {
    Value v = make(c.input);
    EXPECT_EQ(isEmptyValue(&v), c.empty) << c.input;
    clearValue(&v);
  }
  Value list = make("l:a");
  // For a list, aux counts the items already passed, so a list read to its end is empty although
  // its data still holds the item. The cursor is set back before the value is cleared.
  list.aux = 1;  // cursor past the only item
  EXPECT_TRUE(isEmptyValue(&list));
  list.aux = 0;
  clearValue(&list);
}

// Positions count from 0, and a number is indexed in its spelling, so position 1 of 3.5 is the
// point.
TEST_F(GettersTest, CharAtCountsCharactersNotBytes) {
  Value word = make("w:abc");
  Value dst{0, 0, 0};
  charAt(&word, 1, &dst);
  EXPECT_EQ(textOf(dst), "b");
  Value number = make("n:3.5");
  charAt(&number, 1, &dst);
  EXPECT_EQ(textOf(dst), ".");
  // In this mode the bytes 82 A0 form one character. Position 1 is therefore the z, although it is
  // the third byte of the text.
  dbcsMode = 1;
  Value wide = make("s:\x82\xa0z");
  charAt(&wide, 0, &dst);
  EXPECT_EQ(textOf(dst), "\x82\xa0");
  charAt(&wide, 1, &dst);
  EXPECT_EQ(textOf(dst), "z");
  clearValue(&dst);
  clearValue(&wide);
}

// The answer is left in reg_scratch. The first search fills it with an object, so the T_EMPTY
// after the second shows that a miss clears the register and does not leave the earlier find.
TEST_F(GettersTest, FindObjectClearsForNonObjects) {
  Value name = make("w:box");
  bindObject(&name, 310, 311);
  findObject(&name);
  EXPECT_EQ(reg_scratch.type, static_cast<uint32_t>(T_OBJECT));
  Value other = make("w:nothing-here");
  findObject(&other);
  EXPECT_EQ(reg_scratch.type, static_cast<uint32_t>(T_EMPTY));
  Value list = make("l:box");
  findObject(&list);
  EXPECT_EQ(reg_scratch.type, static_cast<uint32_t>(T_EMPTY));
  clearValue(&list);
}

TEST_F(GettersTest, RejectInputNamesTheValue) {
  Value v = make("w:odd");
  EXPECT_EQ(codeOf([&] { rejectInput(&v); }), ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(textOf(reg_result), "odd");
}

}  // namespace
