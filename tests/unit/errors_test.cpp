// The message table, the two error texts a raise composes, the system's
// text for code 21, the "Stopped." rule, templates and key lookups.
#include <cstring>
#include <string>

#include "host/platform/file_io.h"
#include "host/platform/system_error.h"
#include "kernel/eval/process.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/chars.h"
#include "tests/unit/test_kernel.h"

namespace {

// The first item of a text, as the reader gives it (numbers, lists...);
// the reading itself replaces reg_result.
void readInto(const char* text, Value* dst) {
  readText(text);
  Value list = reg_result;
  // The reader wraps what it read in a list, so "[1 2]" arrives as a list holding one list, and
  // slot 0 is the item wanted. The text must hold at least one item.
  copyValue(nodeSlots(list.data), dst);
}

// The texts are copied into strings because the next raise writes over the buffers in the process
// record.
struct Raised {
  int code;
  std::string text;
  std::string core;
};

Raised raised(int code) {
  try {
    raiseError(code);
  } catch (const LogoError& e) {
    return Raised{e.code, currentProcess->errorText, currentProcess->coreErrorText};
  }
  // Reached only if raiseError returns instead of throwing; -1 matches no error code.
  return Raised{-1, "", ""};
}

class ErrorsTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    Value sys = word("sys");
    Value name{0, 0, 0};
    objectName(PROP_PRIMITIVE, &name);
    // The name is bound only when the key has none yet. An object key without a name counts as a
    // killed object, and errors raised there turn into "Stopped.".
    if (name.type == T_NOTHING) bindObject(&sys, PROP_PRIMITIVE, PROP_PRIMITIVE);
    readMessageTable();
  }

  // Sets who the next error speaks of: called fills @, and procedure gives the " in square"
  // ending. A null procedure stands for top level and leaves the ending off. A raise in the first
  // process clears the procedure, so tests call this again before each further raise.
  void call(const char* called, const char* procedure) {
    Process* p = currentProcess;
    p->callWord = word(called);
    if (procedure == nullptr)
      clearValue(&p->procedure);
    else
      p->procedure = word(procedure);
  }

  // Replaces the template of a code in a table read from the built-in text.
  void useTemplate(const char* original, const char* replacement) {
    // Each call starts from the built-in text, so an earlier replacement is gone and the same
    // original can be replaced again. The original must occur in that text, bars included;
    // otherwise replace throws std::out_of_range.
    std::string text = kMessageTableText;
    text.replace(text.find(original), std::strlen(original), replacement);
    readText(text.c_str());
    moveValue(&reg_result, &messageTable);
  }
};

struct TableRow {
  const char* key;
  const char* message;
};

// The position of a row is its error code, counted from 0: "errcdz" is row 22 and "strco" row 27.
// In the messages ! prints reg_result, # reg_second, ~ reg_cond and @ the called word.
const TableRow kTable[] = {
    {"strmake", "make \""},
    {"strin", " in "},
    {"errstop", "Stopped."},
    {"errhnv", "! has no value"},
    {"errwtd", "I don't know what to do with !"},
    {"errdrep", "# didn't report anything to @"},
    {"errnmi", "@ needs more inputs"},
    {"errdkh", "I don't know how to @"},
    {"errtf", "~ is not true or false"},
    {"errdnl", "@ does not like ! as input"},
    {"errdnlr1", "@ does not like # as input"},
    {"errdnlr2", "@ does not like ~ as input"},
    {"erroip", "@ can only be used in a procedure"},
    {"erroosp", "Out of Space"},
    {"errmslb", "missing [ in #"},
    {"errinf", "Item not found"},
    {"errmsrb", "missing ] in #"},
    {"erriap", "# is already used"},
    {"errrpar", ") in wrong place"},
    {"errtmip", "Too much inside ()'s"},
    {"errcsnp", "I can't start a new process"},
    {"erros", "this string will not appear"},
    {"errcdz", "Cannot divide by zero"},
    {"errtfi", "Too few items in #"},
    {"errmscb", "missing vertical bar in #"},
    {"errchkbi", "Invalid input !"},
    {"errpluginmd", "The data that the Tessarine WebPlayer requested, did not download successfully."},
    {"strco", "cont"},
};

TEST_F(ErrorsTest, TableReadsAsStringsThenKeyAndMessageOfEveryCode) {
  ASSERT_EQ(messageTable.type, T_LIST);
  // One heading plus a key and a message for each of 28 codes: 1 + 2 * 28 = 57.
  ASSERT_EQ(nodeTable[messageTable.data].length, 57);
  const Value* items = nodeSlots(messageTable.data);
  EXPECT_STREQ(valueText(&items[0]), "Strings");
  for (int c = 0; c < 28; ++c) {
    EXPECT_EQ(items[2 * c + 1].type, T_WORD) << c;
    // Code c has its key at 2c + 1 and its message at 2c + 2, so code 22 uses items 45 and 46.
    EXPECT_STREQ(valueText(&items[2 * c + 1]), kTable[c].key) << c;
    EXPECT_STREQ(valueText(&items[2 * c + 2]), kTable[c].message) << c;
  }
  EXPECT_EQ(items[2 * 26 + 2].type, T_STRING);  // longer than an interned word
}

struct ComposeCase {
  int code;
  const char* result;  // reg_result, reg_second, reg_cond as Logo text
  const char* second;
  const char* cond;
  const char* called;
  const char* procedure;  // nullptr: top level
  const char* text;
};

// "0" fills the registers that a row's message does not print. The rows cover the three registers,
// messages with and without @, and raises inside a procedure and at top level.
const ComposeCase kCompose[] = {
    {ERR_DONT_KNOW_HOW, "0", "0", "0", "foo", "square", "I don't know how to foo in square"},
    {ERR_DONT_KNOW_HOW, "0", "0", "0", "foo", nullptr, "I don't know how to foo"},
    {ERR_DOES_NOT_LIKE_RESULT, "[1 2]", "0", "0", "fd", "square", "fd does not like [1 2] as input in square"},
    {ERR_DOES_NOT_LIKE_SECOND, "0", "[]", "0", "fd", nullptr, "fd does not like [] as input"},
    {ERR_NOT_TRUE_FALSE_COND, "0", "0", "3.5", "if", nullptr, "3.5 is not true or false"},
    {ERR_DIDNT_REPORT_SECOND, "0", "sq", "0", "print", "main", "sq didn't report anything to print in main"},
    {ERR_HAS_NO_VALUE_RESULT, "\"x", "0", "0", "print", nullptr, "\"x has no value"},
    {ERR_STRMAKE, "0", "0", "0", "make", nullptr, "make \""},
    {ERR_OUT_OF_SPACE, "0", "0", "0", "fd", "deep", "Out of Space in deep"},
};

TEST_F(ErrorsTest, PlaceholdersAndTheProcedureSuffix) {
  for (const ComposeCase& c : kCompose) {
    readInto(c.second, &reg_second);
    readInto(c.cond, &reg_cond);
    readInto(c.result, &reg_result);  // last: reading replaces reg_result
    call(c.called, c.procedure);
    Raised r = raised(c.code);
    EXPECT_EQ(r.code, c.code) << c.text;
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(lastErrorCode, c.code);
  }
}

// Every code whose message prints a register, with the register its name
// ends in: raiseErrorWith puts the offending value there.
struct OffendingCase {
  ErrorCode code;
  Value* filled;
  const char* text;
};

// The clean way to see the rule is one value, [x], for each row: only the register named in the
// row may hold it afterwards for the text to come out right.
const OffendingCase kOffending[] = {
    {ERR_HAS_NO_VALUE_RESULT, &reg_result, "[x] has no value"},
    {ERR_WHAT_TO_DO_RESULT, &reg_result, "I don't know what to do with [x]"},
    {ERR_DIDNT_REPORT_SECOND, &reg_second, "[x] didn't report anything to fd"},
    {ERR_NOT_TRUE_FALSE_COND, &reg_cond, "[x] is not true or false"},
    {ERR_DOES_NOT_LIKE_RESULT, &reg_result, "fd does not like [x] as input"},
    {ERR_DOES_NOT_LIKE_SECOND, &reg_second, "fd does not like [x] as input"},
    {ERR_DOES_NOT_LIKE_COND, &reg_cond, "fd does not like [x] as input"},
    {ERR_MISSING_OPEN_SECOND, &reg_second, "missing [ in [x]"},
    {ERR_MISSING_CLOSE_SECOND, &reg_second, "missing ] in [x]"},
    {ERR_ALREADY_USED_SECOND, &reg_second, "[x] is already used"},
    {ERR_TOO_FEW_ITEMS_SECOND, &reg_second, "Too few items in [x]"},
    {ERR_MISSING_BAR_SECOND, &reg_second, "missing vertical bar in [x]"},
    {ERR_INVALID_INPUT_RESULT, &reg_result, "Invalid input [x]"},
};

TEST_F(ErrorsTest, RaiseErrorWithFillsTheRegisterTheCodesMessagePrints) {
  Value offending{0, 0, 0};
  readInto("[x]", &offending);
  for (const OffendingCase& c : kOffending) {
    // Emptying the three registers each round makes sure that a value found there was put in by
    // raiseErrorWith and is not left from the row before.
    clearValue(&reg_result);
    clearValue(&reg_second);
    clearValue(&reg_cond);
    call("fd", nullptr);
    try {
      raiseErrorWith(c.code, &offending);
      FAIL() << "no error";
    } catch (const LogoError& e) {
      EXPECT_EQ(e.code, c.code);
      EXPECT_STREQ(currentProcess->errorText, c.text);
      EXPECT_EQ(c.filled->type, T_LIST) << c.text;
      // The same node number shows that the register refers to the offending list itself and not
      // to a rebuilt copy.
      EXPECT_EQ(c.filled->data, offending.data) << c.text;
    }
  }
  clearValue(&offending);
}

TEST_F(ErrorsTest, ComposingAloneWritesTheTextsWithoutTransferring) {
  call("foo", "square");
  // Any id that is not the first process's will do; such a process keeps its procedure when an
  // error is composed.
  currentProcess->id = 3;
  EXPECT_EQ(composeError(ERR_DONT_KNOW_HOW, nullptr), ERR_DONT_KNOW_HOW);
  EXPECT_STREQ(currentProcess->errorText, "I don't know how to foo in square");
  EXPECT_EQ(lastErrorCode, ERR_DONT_KNOW_HOW);
  // No object is bound to key 300, so the same call now answers ERR_STOP in place of the code it
  // was given.
  currentProcess->context = Value{T_NUMBER, 300, 300};  // a killed object
  EXPECT_EQ(composeError(ERR_DONT_KNOW_HOW, nullptr), ERR_STOP);
}

TEST_F(ErrorsTest, AmpersandAndCaretPlaceTheContextAndStopTheSuffix) {
  // In a procedure & gives " in " and ^ the procedure's name; at top level both give nothing. A
  // template that places the context itself gets no ending added, or the text would say "in
  // square" twice.
  useTemplate("|Item not found|", "|Item not found&^|");
  call("find", "square");
  EXPECT_EQ(raised(ERR_ITEM_NOT_FOUND).text, "Item not found in square");
  call("find", nullptr);
  EXPECT_EQ(raised(ERR_ITEM_NOT_FOUND).text, "Item not found");

  // A ^ alone is enough to keep the ending off: the result is "square: nothing", not "square:
  // nothing in square".
  useTemplate("|Item not found|", "|^: nothing|");
  call("find", "square");
  EXPECT_EQ(raised(ERR_ITEM_NOT_FOUND).text, "square: nothing");
}

TEST_F(ErrorsTest, TrailBytesOfDoubleByteCharactersAreNoPlaceholders) {
  // The mode is switched on before the template is read and stays on through the raise, so both
  // treat 0x81 as a lead byte.
  dbcsMode = 1;
  // 0x81 0x40 is one character whose second byte is the code of @.
  useTemplate("|Item not found|", "|\x81\x40@|");
  call("find", nullptr);
  // The literal is split because f is a hex digit: written in one piece, the escape \x40 would run
  // on into "find".
  EXPECT_EQ(raised(ERR_ITEM_NOT_FOUND).text, "\x81\x40" "find");
  // The mode is a global, so it is put back for the tests that follow.
  dbcsMode = 0;
}

TEST_F(ErrorsTest, FirstProcessLosesItsProcedureSoTheCoreTextHasNoSuffix) {
  readInto("[1 2]", &reg_result);
  call("fd", "square");
  // The full text is composed while the procedure is still "square"; the core text comes after the
  // procedure has been cleared, so it lacks the ending.
  Raised r = raised(ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(r.text, "fd does not like [1 2] as input in square");
  EXPECT_EQ(r.core, "fd does not like [1 2] as input");
  EXPECT_EQ(currentProcess->procedure.type, T_EMPTY);
}

TEST_F(ErrorsTest, OtherProcessesKeepTheirProcedure) {
  currentProcess->id = 7;
  call("foo", "square");
  Raised r = raised(ERR_DONT_KNOW_HOW);
  EXPECT_EQ(r.core, "I don't know how to foo in square");
  EXPECT_STREQ(valueText(&currentProcess->procedure), "square");
}

// In the core text primProcedure takes the place of the called word and primCaller that of the
// procedure: "fd ... in helper" becomes "walk ... in main". The full text is not affected.
TEST_F(ErrorsTest, CoreTextSpeaksForThePrimProcedureAndItsCaller) {
  readInto("[1 2]", &reg_result);
  call("fd", "helper");
  currentProcess->primProcedure = word("walk");
  currentProcess->primCaller = word("main");
  Raised r = raised(ERR_DOES_NOT_LIKE_RESULT);
  EXPECT_EQ(r.text, "fd does not like [1 2] as input in helper");
  EXPECT_EQ(r.core, "walk does not like [1 2] as input in main");

  clearValue(&currentProcess->primCaller);  // called at top level
  // The raise before this one cleared the procedure, so it is set again. The empty caller still
  // has to leave the core text without an ending, even though a procedure is present.
  call("fd", "helper");
  EXPECT_EQ(raised(ERR_DOES_NOT_LIKE_RESULT).core, "walk does not like [1 2] as input");
}

TEST_F(ErrorsTest, LongMessagesAreCutAt253BytesInBothTexts) {
  std::string many = "[";
  // 300 items of two characters come to about 600 bytes, well past the limit of 253.
  for (int i = 0; i < 300; ++i) many += "a ";
  many += "]";
  readText(many.c_str());
  // The whole reading result is moved, not its first item, so the printed value begins with two
  // brackets, "[[a a".
  moveValue(&reg_result, &reg_second);
  call("fd", "square");
  // With another id than the first process's the procedure is kept, and both texts are composed
  // from the same parts.
  currentProcess->id = 3;
  Raised r = raised(ERR_DOES_NOT_LIKE_SECOND);
  EXPECT_EQ(r.text.size(), 253u);
  EXPECT_EQ(r.core.size(), 253u);
  EXPECT_EQ(r.text.compare(0, 22, "fd does not like [[a a"), 0);
  // The next raise starts from an empty text and writes in full again.
  call("foo", nullptr);
  EXPECT_EQ(raised(ERR_DONT_KNOW_HOW).text, "I don't know how to foo");
}

TEST_F(ErrorsTest, SystemErrorUsesTheSystemsTextInBothTexts) {
  currentProcess->id = 3;
  call("openread", "load");
  setNoFileError();
  char text[256];
  // The wording differs between systems, so the expected text is asked from the platform. The
  // table's own message for this code must not show up.
  lastSystemErrorText(text, sizeof text);
  std::string expected = text;
  ASSERT_FALSE(expected.empty());
  Raised r = raised(ERR_SYSTEM);
  EXPECT_EQ(r.code, ERR_SYSTEM);
  EXPECT_EQ(r.text, expected + " in load");
  EXPECT_EQ(r.core, expected + " in load");
}

TEST_F(ErrorsTest, ErrorInAKilledObjectBecomesStopped) {
  // The object is gone, so the code itself changes to ERR_STOP, not just the texts; the called
  // word plays no part.
  currentProcess->context = Value{T_NUMBER, 300, 300};  // a key whose name is gone
  call("foo", nullptr);
  Raised r = raised(ERR_DONT_KNOW_HOW);
  EXPECT_EQ(r.code, ERR_STOP);
  EXPECT_EQ(r.text, "Stopped.");
  EXPECT_EQ(r.core, "Stopped.");
  EXPECT_EQ(lastErrorCode, ERR_STOP);
}

TEST_F(ErrorsTest, BeforeTheTableIsReadMessagesComeFromTheBuiltInText) {
  // With the table emptied the messages still have to be found, because an error can be raised
  // before the table has been read.
  clearValue(&messageTable);
  call("/", nullptr);
  EXPECT_EQ(raised(ERR_DIVIDE_BY_ZERO).text, "Cannot divide by zero");
  EXPECT_EQ(raised(ERR_STRCO).text, "cont");
  // ERR_CONTINUE selects the message kept under "errpluginmd", while "cont" belongs to ERR_STRCO.
  EXPECT_EQ(raised(ERR_CONTINUE).text,
            "The data that the Tessarine WebPlayer requested, did not download successfully.");
}

TEST_F(ErrorsTest, FillTemplateFillsBangHashAtAndDropsTheRest) {
  Value p{0, 0, 0};
  Value q{0, 0, 0};
  readInto("1", &p);
  readInto("[a b]", &q);
  Value r = word("foo");
  // Here the values come from the arguments and not from the registers. ~ has no argument and is
  // copied as it stands, & and ^ vanish, and the second ! is filled again: "~&^!" becomes "~1".
  fillTemplate("! and # by @ ~&^!", &p, &q, &r);
  EXPECT_STREQ(valueText(&reg_result), "1 and [a b] by foo ~1");
  clearValue(&q);
}

TEST_F(ErrorsTest, BuildErrorMessageWritesThroughTheCurrentWriter) {
  Value called = word("sum");
  Value context = word("add");
  // The called word and the context are passed in, but the value for ! is still taken from
  // reg_result.
  reg_result = word("x");
  beginCapture();
  buildErrorMessage(ERR_DOES_NOT_LIKE_RESULT, &called, &context);
  Value out{0, 0, 0};
  // What was written since beginCapture ends up in out, so the message can be compared without
  // reaching the console.
  endCapture(&out);
  EXPECT_STREQ(valueText(&out), "sum does not like x as input in add");
  clearValue(&out);
}

struct KeyCase {
  const char* key;
  int code;
};

// A key and its message give the same code, and letter case does not matter. The heading "Strings"
// comes before the pairs and gives 0, the same as "strmake".
TEST_F(ErrorsTest, CodeOfKeyFindsKeysAndMessages) {
  const KeyCase cases[] = {
      {"errcdz", 22}, {"ERRCDZ", 22}, {"Cannot divide by zero", 22}, {"Strings", 0},
      {"strmake", 0}, {"errstop", 2}, {"Stopped.", 2}, {"strco", 27},
  };
  for (const KeyCase& c : cases) {
    Value key{0, 0, 0};
    // The word is made directly because the reader would split "Cannot divide by zero" into four
    // items.
    makeWordValue(T_WORD, c.key, &key);
    EXPECT_EQ(codeOfKey(&key), c.code) << c.key;
  }
}

TEST_F(ErrorsTest, CodeOfAnUnknownKeyIsRefused) {
  Value key = word("nosuchkey");
  // The called word fills @ in the refusal, which is why the text begins with "error".
  call("error", nullptr);
  try {
    codeOfKey(&key);
    FAIL() << "no error";
  } catch (const LogoError& e) {
    // The unknown key is reported through reg_cond, so this code prints it with ~.
    EXPECT_EQ(e.code, ERR_DOES_NOT_LIKE_COND);
    EXPECT_STREQ(currentProcess->errorText, "error does not like nosuchkey as input");
  }
  Value list{0, 0, 0};
  // A list is refused even when the word inside it is a valid key.
  readInto("[errcdz]", &list);
  EXPECT_THROW(codeOfKey(&list), LogoError);
  clearValue(&list);
}

}  // namespace
