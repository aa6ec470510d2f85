// The structures the reader builds from text, its counters, its handling of
// memory and errors, and the round trip through the printer with bars.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kernel/eval/process.h"
#include "kernel/faults.h"
#include "kernel/raise.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "tests/unit/test_kernel.h"

namespace {

// Feeds short texts to the reader and compares what it builds with a compact notation written by
// describe(). Most tests go through readText or readAll(), which leave the list of the whole text
// in reg_result; readItem, readToken, readNext and readWordItem leave a single value in
// reg_scratch. The next read overwrites these registers, so a value needed across reads is copied
// out first. Modes and counters such as dbcsMode, decimalChar and reader.bracketDepth are globals
// that a test sets before it reads.
class ReaderTest : public KernelTest {};

// A notation that shows every item's type: w'a' word, q'a' quoted, d'a'
// dotted, n'3' number, s'...' long word, [..] list, :[..] dotted list.
std::string describe(const Value& v);

// Starts at aux, not 0, because a list value may begin part way into its node: with aux 1 and
// length 3, items 1 and 2 are described. Calls describe() for each item, which comes back here for
// nested lists.
std::string describeItems(const Value& list) {
  std::string out;
  for (int32_t i = static_cast<int32_t>(list.aux); i < nodeTable[list.data].length; ++i) {
    if (!out.empty()) out += ' ';
    out += describe(nodeSlots(list.data)[i]);
  }
  return out;
}

std::string describe(const Value& v) {
  char number[64];
  switch (v.type) {
    case T_EMPTY: return "[]";
    case T_LIST: return "[" + describeItems(v) + "]";
    case T_DOTLIST: return ":[" + describeItems(v) + "]";
    case T_NUMBER:
      // Fifteen significant digits without trailing zeros, so 255 gives n'255' and 1e-07 stays in
      // exponent form.
      std::snprintf(number, sizeof number, "n'%.15g'", numberOf(v));
      return number;
    case T_WORD: return "w'" + std::string(valueText(&v)) + "'";
    case T_QUOTED: return "q'" + std::string(valueText(&v)) + "'";
    case T_DOTS: return "d'" + std::string(valueText(&v)) + "'";
    case T_STRING: return "s'" + std::string(valueText(&v)) + "'";
    default: return "?" + std::to_string(v.type);
  }
}

std::string readAll(const char* text) {
  readText(text);
  return describe(reg_result);
}

struct ReadCase {
  const char* text;
  const char* structure;
};

TEST_F(ReaderTest, TextsReadAsTheirStructures) {
  // The outer brackets of each result are the list of the whole text. A stray "]" ends the read,
  // so "a ] b" loses b, while lists still open at the end are closed there. $FFFFFFFF is above the
  // largest int32_t and comes out as 2147483647. One comma is a decimal mark, but "2,5,1" has two
  // and stays a word.
  const ReadCase cases[] = {
      {"[a [b c] [] d]", "[[w'a' [w'b' w'c'] [] w'd']]"},
      {"\"a :b 3 [c] (d)", "[q'a' d'b' n'3' [w'c'] w'(' w'd' w')']"},
      {"fd 10 ; turn now\rrt 90", "[w'fd' n'10' w'rt' n'90']"},
      {"fd 10 ; turn now\nrt 90", "[w'fd' n'10' w'rt' n'90']"},
      {"a;b c", "[w'a']"},
      {"|a b|", "[w'a b']"},
      {"|12|", "[w'12']"},
      {"a|b c|d", "[w'ab cd']"},
      {"|[a] ;x|", "[w'[a] ;x']"},
      {"|| a||b", "[w'' w'ab']"},
      {"$ff 0xFF 0X10 $FFFFFFFF", "[n'255' n'255' n'16' n'2147483647']"},
      {"$ 0xZ 0x $fg", "[w'$' w'0xZ' w'0x' w'$fg']"},
      {"$00000000000000000001zz", "[n'1']"},
      {"1,5 3+4 -2.5 1e3 2,5,1", "[n'1.5' w'3+4' n'-2.5' n'1000' w'2,5,1']"},
      {"\"12 \"|a b| \" x", "[q'12' q'a b' q'' w'x']"},
      {":[a b] :[] :[a [b]]", "[:[w'a' w'b'] :[] :[w'a' [w'b']]]"},
      {": x :", "[d'' w'x' d'']"},
      {":: :\"a a:b", "[d':' d'\"a' w'a:b']"},
      {"a ] b", "[w'a']"},
      {"[a b", "[[w'a' w'b']]"},
      {"[[a", "[[[w'a']]]"},
      {"[] [[]]", "[[] [[]]]"},
      {"(a) ( )", "[w'(' w'a' w')' w'(' w')']"},
      {"", "[]"},
      {" \t\r\n ", "[]"},
      {"; only a comment", "[]"},
      {"fd 10 ; turn now\r\nrt 90", "[w'fd' n'10' w'rt' n'90']"},
      {"a ; [b\n] c", "[w'a']"},
      {"]", "[]"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(readAll(c.text), c.structure) << c.text;
}

TEST_F(ReaderTest, BracketDepthCountsBracketTokens) {
  // ":[" counts as an opening bracket, a barred bracket counts as nothing, and a stray "]" takes
  // the count below zero even though reading stops there.
  const struct {
    const char* text;
    int32_t depth;
  } cases[] = {{"[a", 1}, {"a ] b", -1}, {":[a b]", 0}, {"[[a] b]", 0}, {"[[[", 3}, {"|[|", 0}};
  for (const auto& c : cases) {
    // Without this reset the "[a" case would leave 1 behind and "a ] b" would end at 0 instead of
    // -1.
    reader.bracketDepth = 0;
    readText(c.text);
    EXPECT_EQ(reader.bracketDepth, c.depth) << c.text;
  }
  // It accumulates across entries until the loader resets it.
  reader.bracketDepth = 0;
  readText("[a");
  readText("[b");
  EXPECT_EQ(reader.bracketDepth, 2);
}

TEST_F(ReaderTest, UnclosedBarSetsBarMissing) {
  reader.barMissing = 0;
  EXPECT_EQ(readAll("|a b| c"), "[w'a b' w'c']");
  EXPECT_EQ(reader.barMissing, 0);
  // The unclosed bar runs to the end of the text and its word is still delivered; only the flag
  // tells the caller that a bar was missing.
  EXPECT_EQ(readAll("x |abc"), "[w'x' w'abc']");
  EXPECT_EQ(reader.barMissing, 1);
}

TEST_F(ReaderTest, LongWordsBecomeStrings) {
  // The two lengths sit on either side of the limit: 64 bytes still make a word, 65 make a string.
  std::string w64(64, 'a');
  std::string w65(65, 'b');
  readText((w64 + " " + w65 + " \"" + w65 + " :" + w65).c_str());
  Value* items = nodeSlots(reg_result.data);
  ASSERT_EQ(nodeTable[reg_result.data].length, 4);
  EXPECT_EQ(items[0].type, T_WORD);
  // The quoted and dotted forms lose their type as well: all three long items are plain strings,
  // without the leading quote or colon.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(items[i].type, T_STRING);
    EXPECT_EQ(std::string(valueText(&items[i])), w65);
  }
}

TEST_F(ReaderTest, LongTokensKeepTheirFirst1024Bytes) {
  std::string token(1500, 'x');
  // Markers around the cut: index 1023 is the last byte kept and index 1024 the first one dropped.
  token[1023] = 'y';
  token[1024] = 'z';
  std::string kept = "[s'";
  // "next" must follow directly: the 476 bytes past the cut are skipped, not read as another word.
  kept.append(1023, 'x').append("y' w'next']");
  EXPECT_EQ(readAll((token + " next").c_str()), kept);
  // Inside bars, the cut is the same.
  std::string barred = "|";
  barred.append(2000, ' ').append("|");
  std::string blanks = "[s'";
  blanks.append(1024, ' ').append("']");
  EXPECT_EQ(readAll(barred.c_str()), blanks);
}

TEST_F(ReaderTest, DoubleByteCharacterIsNeverCutInHalf) {
  dbcsMode = 1;
  // The pair would fill bytes 1023 and 1024, but only one byte of room is left. Both halves are
  // dropped, and the "q" after them too, so 1023 bytes remain.
  std::string token = std::string(1023, 'x') + "\x82\xa0" + "q";
  readText(token.c_str());
  EXPECT_EQ(std::string(valueText(nodeSlots(reg_result.data))), std::string(1023, 'x'));
}

TEST_F(ReaderTest, DoubleByteDelimitersAndDigits) {
  dbcsMode = 1;
  // The literals are split because a hex escape takes in every hex digit that follows: "\x69a"
  // would be one escape, not a byte and a letter.
  EXPECT_EQ(readAll("\x81\x69" "a" "\x81\x6a"), "[w'(' w'a' w')']");
  EXPECT_EQ(readAll("\x82\x50\x82\x51"), "[n'12']");
  EXPECT_EQ(readAll("\xa2" "a b" "\xa3"), "[[w'a' w'b']]");
  EXPECT_EQ(readAll("a\x81\x40" "b"), "[w'a' w'b']");
  EXPECT_EQ(readAll("\x81\x62" "a b" "\x81\x62"), "[w'a b']");
}

TEST_F(ReaderTest, NestedReadsKeepCountsAndStackBalanced) {
  int32_t top = stackTop();
  readText("[a [b c] [] d] :[e]");
  EXPECT_EQ(stackTop(), top);
  // A count of 1 means that one holder, the register or the parent's slot, keeps each list. One
  // reference too many would keep its node from ever being freed.
  EXPECT_EQ(nodeTable[reg_result.data].count, 1u);
  Value* items = nodeSlots(reg_result.data);
  // A plain struct copy that adds no reference, so it must not be cleared.
  Value inner = items[0];
  EXPECT_EQ(nodeTable[inner.data].count, 1u);
  EXPECT_EQ(nodeTable[nodeSlots(inner.data)[1].data].count, 1u);
  EXPECT_EQ(nodeTable[items[1].data].count, 1u);
  EXPECT_EQ(reg_scratch.type, T_EMPTY);
}

TEST_F(ReaderTest, ReadListsGiveEveryNodeBack) {
  recycle();
  uint32_t before = freeNodeCount;
  readText("[a [b] [] :[x]] [[c]]");
  readItem("[[a] b]");
  readToken("[");
  // The registers still hold the last results, whose nodes would be missing from the free count.
  // Both counts are taken right after recycle(), which makes them comparable.
  clearValue(&reg_result);
  clearValue(&reg_scratch);
  recycle();
  EXPECT_EQ(freeNodeCount, before);
}

TEST_F(ReaderTest, DeepNestingNeedsNoNativeRecursion) {
  const int depth = 20000;
  std::string text(depth, '[');
  text += "x";
  readText(text.c_str());
  EXPECT_EQ(stackTop(), 0);
  Value v = reg_result;  // the whole text's list, then `depth` nested ones
  // Goes down in a loop, since describe() recurses once per level. The bound is inclusive: 20000
  // brackets plus the whole text's list make 20001 lists around the word.
  for (int i = 0; i <= depth; ++i) {
    ASSERT_EQ(v.type, T_LIST);
    ASSERT_EQ(nodeTable[v.data].length, 1);
    v = nodeSlots(v.data)[0];
  }
  EXPECT_EQ(describe(v), "w'x'");
}

TEST_F(ReaderTest, NestingBeyondTheStackLimitIsOutOfSpace) {
  // Together with the 20000 levels that succeed above, this places the limit between the two
  // depths.
  std::string text(31000, '[');
  try {
    readText(text.c_str());
    // Without this, a read that wrongly succeeds would pass the test unnoticed.
    FAIL() << "no error";
  } catch (const LogoError& e) {
    EXPECT_EQ(e.code, ERR_OUT_OF_SPACE);
  }
}

#ifdef LOGO_FAULT_INJECT  // the failing allocation needs a fault-injection build
TEST_F(ReaderTest, AnErrorLeavesTheReaderWhereItWas) {
  const char* pos = reader.readPos;
  const char* end = reader.readEnd;
  failAllocationAfter(3);
  EXPECT_THROW(readText("a b c d e f"), LogoError);
  failAllocationAfter(0);
  // The failed read had its own text to work through. The old range has to be back afterwards, or
  // a read already under way would go on in the wrong place.
  EXPECT_EQ(reader.readPos, pos);
  EXPECT_EQ(reader.readEnd, end);
}
#endif

TEST_F(ReaderTest, TextInAVectorIsCopiedBeforeReading) {
  // The source text is a long word in the arena; the read allocates.
  std::string text;
  for (int i = 0; i < 200; ++i) text += "[w" + std::to_string(i) + "] ";
  Value source{0, 0, 0};
  makeWordValue(T_WORD, text.c_str(), &source);
  ASSERT_EQ(source.type, T_STRING);
  // The pointer leads into the source's own node while 200 sublists are being allocated. The last
  // item, w199, shows that the end of the text was still intact when it was reached.
  readText(nodeText(source.data));
  ASSERT_EQ(nodeTable[reg_result.data].length, 200);
  EXPECT_EQ(describe(nodeSlots(reg_result.data)[199]), "[w'w199']");
  clearValue(&source);
}

TEST_F(ReaderTest, ReadItemTakesTheFirstItem) {
  readItem("  [a b] c");
  EXPECT_EQ(describe(reg_scratch), "[w'a' w'b']");
  readItem("1,5");
  EXPECT_EQ(describe(reg_scratch), "n'1.5'");
  // An empty list and a blank text both give T_EMPTY, so a caller cannot tell them apart by the
  // result.
  readItem("[]");
  EXPECT_EQ(reg_scratch.type, T_EMPTY);
  readItem("   ");
  EXPECT_EQ(reg_scratch.type, T_EMPTY);
}

TEST_F(ReaderTest, ReadTokenClassifiesTheWholeText) {
  // The text is never split: blanks stay inside the word and bars are kept as characters, unlike
  // in readText. An empty text gives the empty word, not the empty list.
  const ReadCase cases[] = {
      {"12", "n'12'"},     {"a b", "w'a b'"}, {"\"x y", "q'x y'"}, {":v", "d'v'"},
      {"", "w''"},         {"(", "w'('"},     {"[", "[]"},         {"$10", "n'16'"},
      {"|a|", "w'|a|'"},
  };
  for (const ReadCase& c : cases) {
    readToken(c.text);
    EXPECT_EQ(describe(reg_scratch), c.structure) << c.text;
  }
}

TEST_F(ReaderTest, ReadMemoryStopsAtTheRangeEnd) {
  // Exactly sized, unterminated buffers: a read past the end would be
  // caught by the address sanitizer.
  auto bytes = std::make_unique<char[]>(5);
  std::memcpy(bytes.get(), "ab cd", 5);
  // The range ends inside "cd", so the second word is just "c".
  readMemory(bytes.get(), 4);
  EXPECT_EQ(describe(reg_result), "[w'ab' w'c']");
  readMemory(bytes.get(), 0);
  EXPECT_EQ(reg_result.type, T_EMPTY);
  dbcsMode = 1;
  auto lead = std::make_unique<char[]>(2);
  // A first byte whose partner would lie outside the range is kept as a single byte.
  std::memcpy(lead.get(), "a\x82", 2);
  readMemory(lead.get(), 2);
  EXPECT_EQ(describe(reg_result), "[w'a\x82']");
  std::memcpy(bytes.get(), "|a b\0", 5);
  readMemory(bytes.get(), 5);
  EXPECT_EQ(describe(reg_result), "[w'a b']");
}

TEST_F(ReaderTest, ReadNextAndReadWordItemFromARange) {
  const char text[] = " 12 \"a [b c] ] x";
  reader.readPos = text;
  reader.readEnd = text + std::strlen(text);
  readNext();
  EXPECT_EQ(describe(reg_scratch), "n'12'");
  readNext();
  EXPECT_EQ(describe(reg_scratch), "q'a'");
  readNext();
  EXPECT_EQ(describe(reg_scratch), "[w'b' w'c']");
  // The stray "]" gives T_EMPTY just as the end of the range would, although "x" is still unread.
  readNext();
  EXPECT_EQ(reg_scratch.type, T_EMPTY);

  const char record[] = "12 \"a :b [c] |d e|";
  reader.readPos = record;
  reader.readEnd = record + std::strlen(record);
  std::string words;
  // Brackets arrive as words of their own and "12" stays a word, so T_EMPTY can only mean the end
  // here. Bars still group "d e" into one word.
  for (readWordItem(); reg_scratch.type != T_EMPTY; readWordItem()) words += describe(reg_scratch);
  EXPECT_EQ(words, "w'12'w'\"a'w':b'w'['w'c'w']'w'd e'");
}

// Printing with bars and reading back gives the same structure.
TEST_F(ReaderTest, PrintedWithBarsReadsBackTheSame) {
  const char* const texts[] = {
      "[a [b c] [] d]",
      "|a b| |[| |]| |(a| |a)| |a\tb| |a\rb| |x y z|",
      "|| \"|| :|| \"|a b| :|a]|",
      "\"a :b 3 -2.5 1e-07 123456789012 0.1 [c] ( d )",
      ":[a [b] :[c]] :[]",
      "[[[[]]]] [] [[] []]",
      "$ff 0x10 $FFFFFFFF",
      "( ) |(| |)|",
  };
  for (const char* text : texts) {
    readText(text);
    Value v{0, 0, 0};
    // The second read replaces reg_result, so v needs its own reference, given back by clearValue
    // below.
    copyValue(&reg_result, &v);
    std::string before = describe(v);
    // Replaces v by its printed text, which is why its description is taken beforehand.
    printToWord(&v);
    std::string printed = valueText(&v);
    readText(printed.c_str());
    // The list is printed with its outer brackets, so "a" prints as "[a]" and reads back as [[a]]:
    // one item, the original list.
    ASSERT_EQ(nodeTable[reg_result.data].length, 1) << printed;
    EXPECT_EQ(describe(nodeSlots(reg_result.data)[0]), before) << text << " printed as " << printed;
    clearValue(&v);
  }
}

TEST_F(ReaderTest, BuiltWordsReadBackTheSame) {
  const char* const words[] = {"a b", "[", "]", " ", "a(b", "a\tb", "a\rb", "", "(]"};
  const uint32_t types[] = {T_WORD, T_QUOTED, T_DOTS};
  // 81 bytes with a blank inside: long enough to be a string, and still in need of bars.
  std::string longWord = std::string(70, 'k') + " " + std::string(10, 'm');
  for (uint32_t type : types) {
    for (const char* w : words) {
      Value v{0, 0, 0};
      // Builds the word without the reader, so a bracket or blank gets in unbarred and the printer
      // has to add the bars itself.
      makeWordValue(type, w, &v);
      std::string before = describe(v);
      printToWord(&v);
      readText(valueText(&v));
      ASSERT_EQ(nodeTable[reg_result.data].length, 1) << valueText(&v);
      EXPECT_EQ(describe(nodeSlots(reg_result.data)[0]), before) << valueText(&v);
      clearValue(&v);
    }
  }
  Value s{0, 0, 0};
  makeWordValue(T_WORD, longWord.c_str(), &s);
  printToWord(&s);
  EXPECT_EQ(readAll(valueText(&s)), "[s'" + longWord + "']");
  clearValue(&s);
}

TEST_F(ReaderTest, CommaDecimalsReadBack) {
  decimalChar = ',';
  readText("[3.5 -0.25 1e-07 2]");
  Value v{0, 0, 0};
  copyValue(&reg_result, &v);
  printToWord(&v);
  // Only the decimal mark changes; 1e-07 has none. Reading back adds one more list level, and
  // describe() still writes a point.
  EXPECT_STREQ(valueText(&v), "[[3,5 -0,25 1e-07 2]]");
  EXPECT_EQ(readAll(valueText(&v)), "[[[n'3.5' n'-0.25' n'1e-07' n'2']]]");
  clearValue(&v);
}

}  // namespace
