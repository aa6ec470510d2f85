// Character classes, case folding, double-byte mode and the number test.
#include <cstdio>
#include <string>

#include "host/platform/codepage.h"
#include "kernel/values/chars.h"
#include "tests/unit/test_kernel.h"

namespace {

class CharsTest : public KernelTest {
 protected:
  // The tests change these globals, and a failed assertion may leave a test early. Resetting them
  // here keeps double-byte mode or a decimal comma from reaching the next test.
  void TearDown() override {
    dbcsMode = 0;
    decimalChar = '.';
  }
};

TEST_F(CharsTest, SingleByteClasses) {
  // The last two rows are bytes above 0x7F, which are ordinary characters in single-byte mode. In
  // double-byte mode 0xA2 becomes an opening bracket, as the next test shows.
  struct Case {
    const char* text;
    int cls;
  } cases[] = {{" ", CC_BLANK},        {"|", CC_BAR},         {";", CC_SEMICOLON},
               {"[", CC_OPEN_BRACKET}, {"]", CC_CLOSE_BRACKET}, {"(", CC_OPEN_PAREN},
               {")", CC_CLOSE_PAREN},  {":", CC_COLON},       {"\"", CC_QUOTE},
               {"\n", CC_LINE_END},    {"\r", CC_LINE_END},   {"\t", CC_TAB},
               {"a", CC_OTHER},        {"\x82", CC_OTHER},    {"\xA2", CC_OTHER}};
  for (const Case& c : cases) EXPECT_EQ(charClass(c.text), c.cls) << c.text;
}

TEST_F(CharsTest, DoubleByteDelimiters) {
  dbcsMode = 1;
  EXPECT_EQ(charClass("\x81\x40"), CC_BLANK);
  EXPECT_TRUE(isBlank("\x81\x40"));
  EXPECT_EQ(charClass("\x81\x69"), CC_OPEN_PAREN);
  EXPECT_EQ(charClass("\x81\x6A"), CC_CLOSE_PAREN);
  EXPECT_EQ(charClass("\xA2"), CC_OPEN_BRACKET);
  EXPECT_EQ(charClass("\xA3"), CC_CLOSE_BRACKET);
  // The literal is split because a hex escape takes in as many hex digits as follow, and b is one.
  // The count is 3: a, one two-byte character, b.
  EXPECT_EQ(charCount("a\x82\x60" "b"), 3);
  // A lead byte before the terminator never walks past it.
  EXPECT_EQ(charCount("a\x82"), 2);
  // A trail byte that equals the sought character is not a match.
  const char* text = "\x81|x|";
  // The bar at index 1 is the second half of a two-byte character, so the search must go on to the
  // one at index 3.
  EXPECT_EQ(findChar(text, '|'), text + 3);
}

TEST_F(CharsTest, Folding) {
  EXPECT_EQ(foldedCode("A"), foldedCode("a"));
  // Checked before double-byte mode is switched on, because there a byte above 0x7F may be read
  // differently.
  EXPECT_EQ(foldedCode("\xC9"), foldedCode("\xE9"));  // E acute
  dbcsMode = 1;
  EXPECT_EQ(foldedCode("\x82\x50"), foldedCode("1"));
  // Full-width digits fold to their ASCII forms, but full-width letters keep their case.
  EXPECT_NE(foldedCode("\x82\x60"), foldedCode("\x82\x81"));  // full-width A, a
  EXPECT_TRUE(equalFolded("Forward", "fORWARD"));
  EXPECT_FALSE(equalFolded("for", "forward"));
  EXPECT_TRUE(equalFoldedN("ENDING", "end", 3));
}

TEST_F(CharsTest, Ordering) {
  // Raw bytes would give the opposite answer, since 'a' (97) is above 'A' (65); only the folded
  // letters put c before d.
  EXPECT_TRUE(lessFolded("abc", "ABD"));
  EXPECT_TRUE(lessFolded("ab", "abc"));
  EXPECT_FALSE(lessFolded("abc", "abc"));
  EXPECT_FALSE(lessFolded("abc", "ab"));
}

// A parenthesis needs bars only inside a longer word, while a bracket, a blank or a tab needs them
// anyway. A semicolon, a bar or a line end does not ask for them.
TEST_F(CharsTest, NeedsBars) {
  struct Case {
    const char* text;
    bool bars;
  } cases[] = {{"[", true},   {"]", true},    {" ", true},  {"(", false}, {"a b", true},
               {"a(b", true}, {"a;b", false}, {"a|b", false}, {"a\nb", false}, {"a\tb", true},
               {"abc", false}};
  for (const Case& c : cases) EXPECT_EQ(needsBars(c.text), c.bars) << c.text;
  dbcsMode = 1;
  EXPECT_TRUE(needsBars("\x81\x40"));
  EXPECT_TRUE(needsBars("a\x81\x69"));
}

// Empty text counts as 0, but a lone run of blanks is no number. A leading blank is allowed and a
// trailing one is not, and a comma may stand for the decimal point once. Forms that strtod would
// take, such as inf, nan and 0x10, are refused.
TEST_F(CharsTest, NumberText) {
  struct Case {
    const char* text;
    bool number;
    double value;
  } cases[] = {{"3", true, 3},       {"-2.5", true, -2.5}, {"1e3", true, 1000},
               {"2,5", true, 2.5},   {"", true, 0},        {" 7", true, 7},
               {"2,5,1", false, 0},  {"1.2.3", false, 0},  {".", false, 0},
               {"abc", false, 0},    {"inf", false, 0},    {"nan", false, 0},
               {"0x10", false, 0},   {"1e", false, 0},     {"7 ", false, 0},
               {"  ", false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(isNumberText(c.text), c.number) << '"' << c.text << '"';
    // The value is compared only for accepted text; what lastNumber holds after a refusal is not
    // tested.
    if (c.number) {
      EXPECT_EQ(lastNumber, c.value) << c.text;
    }
  }
  // Both texts are 32 characters long and differ only in the decimal sign: at this length the
  // comma form is refused and the point form still accepted.
  std::string longComma = "1," + std::string(30, '0');
  EXPECT_FALSE(isNumberText(longComma.c_str()));
  std::string longPoint = "1." + std::string(30, '0');
  EXPECT_TRUE(isNumberText(longPoint.c_str()));
}

// Whole numbers print by their digits; the printed form must stay the
// "%1.12g" one on both sides of every boundary of that road.
TEST_F(CharsTest, FormatNumberAsPrintf) {
  // Twelve digits is the edge: 999999999999 prints in full, while 1e12 turns into 1e+12, as does
  // 999999999999.5 by rounding. Negative zero must keep its sign and print as -0.
  const double cases[] = {0.0, -0.0, 1, -1, 7, 10, 99, 100, 123456, -123456, 2147483647.0, -2147483648.0,
                          4294967296.0, 999999999999.0, -999999999999.0, 1e12, -1e12, 1e12 + 1, 1e15, 1e300,
                          0.5, -0.5, 999999999999.5, 1e-300, 4.9e-324, 9007199254740993.0, 1.0 / 0.0,
                          -1.0 / 0.0, 0.0 / 0.0};
  for (double d : cases) {
    char expected[256];
    std::snprintf(expected, sizeof expected, "%1.12g", d);
    char got[256];
    formatNumber(d, got);
    EXPECT_STREQ(got, expected) << d;
  }
  // Set only after the loop, because the printf forms above are compared with a point. A number
  // without a fraction must come out unchanged.
  decimalChar = ',';
  char got[256];
  formatNumber(2.5, got);
  EXPECT_STREQ(got, "2,5");
  formatNumber(25, got);
  EXPECT_STREQ(got, "25");
}

TEST_F(CharsTest, DoubleByteNumbers) {
  dbcsMode = 1;
  EXPECT_TRUE(isNumberText("\x82\x50\x82\x51"));  // full-width 1 2
  EXPECT_EQ(lastNumber, 12);
  // An ASCII digit followed by a full-width one is refused: the two forms do not mix within a
  // number.
  EXPECT_FALSE(isNumberText("1\x82\x51"));
  EXPECT_TRUE(isNumberText("\x81\x7C\x82\x53"));  // full-width minus 4
  EXPECT_EQ(lastNumber, -4);
  // The two bytes are passed as one code with the lead byte high. A character that has no place in
  // a number gives 0.
  EXPECT_EQ(numberCharOf(0x8142), '.');
  EXPECT_EQ(numberCharOf(0x8260), 0);
}

TEST_F(CharsTest, CodePageLowering) {
  EXPECT_EQ(lowerTable[static_cast<uint8_t>('Q')], 'q');
  EXPECT_EQ(lowerTable[0x8A], 0x9A);
  // 0xD7 lies among the accented capitals, whose small forms are 0x20 higher. Shifting it likewise
  // would turn it into 0xF7, the division sign.
  EXPECT_EQ(lowerTable[0xD7], 0xD7);  // multiplication sign
  EXPECT_EQ(lowerTable[0], 0);
}

// In a UTF-8 locale only ASCII folds: the bytes of a multi-byte sequence
// (c3 84 is the capital A diaeresis) stay as they are.
TEST_F(CharsTest, Utf8PageFoldsAsciiOnly) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows forms fold by the system's ANSI code page, whatever the locale";
#endif
  // The page must be set before the table is built, since the table is filled for the page in
  // force at that moment.
  setCodePage(CodePage::Utf8);
  buildLowerTable();
  EXPECT_EQ(lowerTable[static_cast<uint8_t>('Q')], 'q');
  for (int c = 0x80; c < 0x100; ++c) EXPECT_EQ(lowerTable[c], c) << c;
  EXPECT_TRUE(equalFolded("\xC3\x84X", "\xC3\x84x"));
  EXPECT_FALSE(equalFolded("\xC3\x84", "\xC3\xA4"));
  setCodePage(CodePage::Windows1252);
}

}  // namespace
