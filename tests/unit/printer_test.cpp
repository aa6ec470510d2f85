// Printed forms of Values, the number formats, bars, and the writers: the
// channel, the growing capture and the cut error texts.
#include <cmath>
#include <cstring>
#include <string>

#include "kernel/eval/process.h"
#include "kernel/faults.h"
#include "kernel/hooks.h"
#include "kernel/raise.h"
#include "kernel/symbols/fixed_words.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "tests/unit/test_kernel.h"

namespace {

// Checks printed forms by steering the printer's output to a capture, the channel hook or an error
// field and comparing the resulting text. Most cases go through captured(), which brackets one
// print call with beginCapture and endCapture; item() and word() build the Values to print. The
// printer's settings are globals (hexNumbers, decimalChar, barsFlag, textWriter), so tests set
// them before printing, and several check that the bars flag or the writer is back at rest
// afterwards. Values that hold nodes are counted references, which the tests release with
// clearValue.
class PrinterTest : public KernelTest {};

// Taking the print function as a pointer lets one helper serve both printValue and printContents.
// The text is copied into a std::string before clearValue, because valueText points into the
// captured Value's own storage.
std::string captured(void (*print)(const Value*), const Value& v) {
  beginCapture();
  print(&v);
  Value out{0, 0, 0};
  endCapture(&out);
  std::string text = valueText(&out);
  clearValue(&out);
  return text;
}

// The first item of the text, held by the test.
Value item(const char* text) {
  // The reader leaves its item in reg_scratch, a shared register that a later read may overwrite,
  // so the copy gives the test a reference of its own. The caller has to clear it.
  readItem(text);
  Value v{0, 0, 0};
  copyValue(&reg_scratch, &v);
  return v;
}

Value word(uint32_t type, const char* text) {
  Value v{0, 0, 0};
  makeWordValue(type, text, &v);
  return v;
}

TEST_F(PrinterTest, ListsPrintWithOrWithoutTheirBrackets) {
  Value list = item("[a [b c] [] 3.5]");
  EXPECT_EQ(captured(printValue, list), "[a [b c] [] 3.5]");
  EXPECT_EQ(captured(printContents, list), "a [b c] [] 3.5");
  Value empty{0, 0, 0};
  EXPECT_EQ(captured(printValue, empty), "[]");
  EXPECT_EQ(captured(printContents, empty), "");
  Value dotted = item(":[a :[b] []]");
  EXPECT_EQ(captured(printValue, dotted), ":[a :[b] []]");
  // A list viewed from its cursor prints from there.
  Value tail = list;
  // The cursor counts items: 2 skips "a" and "[b c]". The tail is a plain struct copy that took no
  // reference of its own, so clearing the list alone is right.
  tail.aux = 2;
  EXPECT_EQ(captured(printValue, tail), "[[] 3.5]");
  clearValue(&list);
  clearValue(&dotted);
}

// Decimal output keeps twelve significant digits, which turns 0.1 + 0.2 into 0.3. Hex output
// truncates toward zero first: -3.9 becomes -3, whose 32-bit pattern is 0xfffffffd. Zero gets no
// 0x prefix, while 1e30 and NaN, which fit no 32-bit integer, both give 0x80000000.
TEST_F(PrinterTest, NumbersFormat) {
  const struct {
    double d;
    int32_t hex;
    char point;
    const char* text;
  } cases[] = {
      {3.5, 0, '.', "3.5"},         {3.5, 0, ',', "3,5"},
      {-0.25, 0, ',', "-0,25"},     {1e20, 0, '.', "1e+20"},
      {1e-7, 0, ',', "1e-07"},      {0.1 + 0.2, 0, '.', "0.3"},
      {123456789012.0, 0, '.', "123456789012"},
      {2.0 / 3.0, 0, '.', "0.666666666667"},
      {255, 1, ',', "0xff"},        {0, 1, '.', "0"},
      {-1, 1, '.', "0xffffffff"},   {3.9, 1, '.', "0x3"},
      {-3.9, 1, '.', "0xfffffffd"}, {4294967295.0, 1, '.', "0xffffffff"},
      {1e30, 1, '.', "0x80000000"}, {std::nan(""), 1, '.', "0x80000000"},
  };
  for (const auto& c : cases) {
    printTable.hexNumbers = c.hex;
    decimalChar = c.point;
    EXPECT_EQ(captured(printValue, number(c.d)), c.text) << c.d;
  }
}

// Bars go after the quote or colon mark, never around it. An empty word or string needs "||" to be
// visible, but an empty quoted or dotted word already shows its mark. A closing bracket gets bars
// while a lone parenthesis does not, and neither does a word that itself contains a bar.
TEST_F(PrinterTest, WordsWithTheirMarksAndBars) {
  static const std::string longWord = std::string(70, 'w') + " x";
  static const std::string barredLong = "|" + longWord + "|";
  Value emptyString{0, 0, 0};
  makeTextValue(&emptyString, 0);
  const struct {
    Value v;
    const char* plain;
    const char* barred;
  } cases[] = {
      {word(T_DOTS, "x"), ":x", ":x"},
      {word(T_QUOTED, "x"), "\"x", "\"x"},
      {Value{T_BOOLEAN, 0, 1}, "true", "true"},
      {Value{T_BOOLEAN, 0, 0}, "false", "false"},
      {word(T_WORD, "a b"), "a b", "|a b|"},
      {word(T_QUOTED, "a b"), "\"a b", "\"|a b|"},
      {word(T_DOTS, "[x"), ":[x", ":|[x|"},
      {word(T_WORD, ""), "", "||"},
      {word(T_QUOTED, ""), "\"", "\""},
      {word(T_DOTS, ""), ":", ":"},
      {emptyString, "", "||"},
      {word(T_WORD, "("), "(", "("},
      {word(T_WORD, "]"), "]", "|]|"},
      {word(T_WORD, "a|b;c"), "a|b;c", "a|b;c"},
      {word(T_WORD, longWord.c_str()), longWord.c_str(), barredLong.c_str()},
  };
  for (const auto& c : cases) {
    printer.barsFlag = 0;
    EXPECT_EQ(captured(printValue, c.v), c.plain);
    printer.barsFlag = 1;
    EXPECT_EQ(captured(printValue, c.v), c.barred);
  }
  // The flag is global, so it goes back to 0 here after the last barred pass.
  printer.barsFlag = 0;
  for (const auto& c : cases) {
    // The table is const and clearValue needs a Value it can change, so the reference is released
    // through a copy.
    Value v = c.v;
    clearValue(&v);
  }
}

// The printed word is looked up in the specialWords slots at print time, so refilling the slots
// changes the output. Data 7 still prints the true word: the value need not be exactly 1.
TEST_F(PrinterTest, BooleansPrintTheirSlotWords) {
  specialWords[SW_TRUE] = internSymbol("yes");
  specialWords[SW_FALSE] = internSymbol("no");
  EXPECT_EQ(captured(printValue, Value{T_BOOLEAN, 0, 7}), "yes");
  EXPECT_EQ(captured(printValue, Value{T_BOOLEAN, 0, 0}), "no");
}

TEST_F(PrinterTest, PrintToWordProtectsWithBars) {
  const struct {
    Value v;
    const char* text;
  } cases[] = {
      {word(T_WORD, ""), "||"},
      {word(T_WORD, "a b"), "|a b|"},
      {item("[a b]"), "[a b]"},
      {item("[|x y| [] \"q]"), "[|x y| [] \"q]"},
      {number(2.5), "2.5"},
  };
  for (const auto& c : cases) {
    Value v = c.v;
    // The Value is replaced in place by its own printed text, so v is a string from here on,
    // whatever type it had.
    printToWord(&v);
    EXPECT_EQ(v.type, T_STRING);
    EXPECT_STREQ(valueText(&v), c.text);
    // Text nodes are measured in units of 12 bytes, with one unit added after the division so that
    // the closing zero fits. The 13 characters of the bracketed case give 13 / 12 + 1 = 2.
    EXPECT_EQ(nodeTable[v.data].length, static_cast<int32_t>(std::strlen(c.text) / 12 + 1));
    clearValue(&v);
  }
  EXPECT_EQ(printer.barsFlag, 0);
  EXPECT_EQ(printTable.textWriter, channelWriter);
}

#ifdef LOGO_FAULT_INJECT  // the failing allocation needs a fault-injection build
TEST_F(PrinterTest, PrintToWordClearsBarsWhenItFails) {
  Value v = word(T_WORD, "a b");
  // Armed after the word is made, so that the failure falls inside printToWord, once the bars are
  // on. Passing 0 below disarms it before anything else allocates.
  failAllocationAfter(1);
  EXPECT_THROW(printToWord(&v), LogoError);
  failAllocationAfter(0);
  EXPECT_EQ(printer.barsFlag, 0);
}
#endif

// Types that are no ordinary Logo data still need a harmless form: nothing and free print no text,
// an integer prints its data, and the rest print a tag that ignores aux and data.
TEST_F(PrinterTest, TypesWithoutAPrinterShowWhatTheyAre) {
  const struct {
    Value v;
    const char* text;
  } cases[] = {
      {Value{T_NOTHING, 0, 0}, ""},          {Value{T_FREE, 0, 0}, ""},
      {Value{T_INT, 0, 42}, "42"},           {Value{T_PRIMITIVE, 2, 5}, "<primitive>"},
      {Value{T_SPECIAL, 1, 3}, "<special>"}, {Value{T_OBJECT, 260, 260}, "<object>"},
      {Value{T_FRAME, 0, 0}, "<frame>"},     {Value{T_CATCH, 0, 0}, "<catch>"},
  };
  for (const auto& c : cases) EXPECT_EQ(captured(printValue, c.v), c.text);
}

TEST_F(PrinterTest, ChannelWriterSendsWhenAChannelIsOpen) {
  // Static, because a lambda converted to a plain function pointer cannot capture a local.
  static std::string sent;
  sent.clear();
  kernelHooks.channelSend = nullptr;
  writeText("dropped");  // no channel: nothing happens
  kernelHooks.channelSend = [](const char* text, size_t length) { sent.append(text, length); };
  // No capture is open here, so the printer writes through the channel. The reader takes "1,5" as
  // a number, and it comes out with the point of decimalChar.
  Value list = item("[a [b] 1,5]");
  printValue(&list);
  writeText("\r\n");
  kernelHooks.channelSend = nullptr;
  EXPECT_EQ(sent, "[a [b] 1.5]\r\n");
  clearValue(&list);
}

TEST_F(PrinterTest, CaptureGrowsWhileTheArenaCompacts) {
  // Long words made before a heap of garbage: the capture's growth must
  // compact the arena, which slides the list and every word it holds.
  std::string text = "[";
  for (int i = 0; i < 300; ++i) text += std::string(70, static_cast<char>('a' + i % 26)) + " ";
  text += "]";
  Value hole{0, 0, 0};
  newList(&hole, 50000, T_LIST);
  Value list = item(text.c_str());
  clearValue(&hole);  // dead below the list: a pass slides the list down
  // Garbage held in one pile until the arena is nearly full, then dropped.
  Value pile{0, 0, 0};
  Value garbage{0, 0, 0};
  newList(&pile, 0, T_LIST);
  // The pile keeps each new list alive, so free space really shrinks; dropping single lists at
  // once would let a pass reclaim them early.
  while (kernelParams.arenaFree > 30000) {
    newList(&garbage, 1000, T_LIST);
    appendValue(&garbage, &pile);
  }
  clearValue(&garbage);
  clearValue(&pile);
  // Read after the garbage is dropped, so that a later difference can come from the capture alone.
  // Without that check the test could pass with no compaction at all.
  uint32_t vectorBefore = nodeTable[list.data].vector;
  std::string expected = text.substr(0, text.size() - 2) + "]";
  EXPECT_EQ(captured(printValue, list), expected);
#ifndef LOGO_GC_STRESS  // there the hole is gone at the next allocation
  EXPECT_NE(nodeTable[list.data].vector, vectorBefore);
#else
  (void)vectorBefore;
#endif
  clearValue(&list);
}

TEST_F(PrinterTest, DeepListsPrintWithoutNativeRecursion) {
  const int depth = 20000;
  // The closing brackets are left out on purpose: the reader supplies them, and the expected
  // output has all 20000.
  std::string text(depth, '[');
  text += "x";
  readText(text.c_str());
  Value v{0, 0, 0};
  copyValue(&reg_result, &v);
  EXPECT_EQ(captured(printContents, v), text + std::string(depth, ']'));
  clearValue(&v);
}

TEST_F(PrinterTest, MakeTextValueIsZeroFilled) {
  Value v{0, 0, 0};
  makeTextValue(&v, 24);
  ASSERT_EQ(v.type, T_STRING);
  // 24 / 12 + 1 = 3 units, hence the 36 bytes checked below.
  EXPECT_EQ(nodeTable[v.data].length, 3);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(nodeText(v.data)[i], '\0');
  clearValue(&v);
}

// Composes text into an error field the way the error raiser does.
std::string compose(TextWriter writer, void (*body)()) {
  // The body is a plain function pointer, so callers keep what it prints in statics. The writer
  // passed in also decides which field of the current Process is returned.
  beginErrorText(writer);
  body();
  endErrorText();
  return writer == errorTextWriter ? currentProcess->errorText : currentProcess->coreErrorText;
}

TEST_F(PrinterTest, ErrorTextsKeep253BytesAndMarkTheCut) {
  static Value words;
  std::string text = "[";
  for (int i = 0; i < 300; ++i) text += "w ";
  words = item((text + "]").c_str());
  std::string message = compose(errorTextWriter, [] { printContents(&words); });
  ASSERT_EQ(message.size(), 253u);
  // The copy starts at 1 because printContents leaves out the outer bracket. 250 bytes of text and
  // three dots make the 253.
  EXPECT_EQ(message.substr(0, 250), text.substr(1, 250));
  EXPECT_EQ(message.substr(250), "...");
  EXPECT_EQ(printTable.textCut, 0);
  EXPECT_EQ(printTable.textWriter, channelWriter);

  // After the cut, nested lists and further text add nothing.
  std::string cut = compose(coreErrorTextWriter, [] {
    // 252 and 2 bytes exceed the limit by one, so the last two x's already written must give way
    // to the dots.
    writeText(std::string(252, 'x').c_str());
    writeText("yz");
    printValue(&words);
    writeText("tail");
  });
  EXPECT_EQ(cut, std::string(250, 'x') + "...");
  // The two writers fill separate fields, so composing the core text leaves the earlier message
  // alone.
  EXPECT_EQ(std::string(currentProcess->errorText), message);

  // A message of exactly the limit is whole and unmarked.
  std::string whole = compose(errorTextWriter, [] { writeText(std::string(253, 'k').c_str()); });
  EXPECT_EQ(whole, std::string(253, 'k'));
  clearValue(&words);
}

}  // namespace
