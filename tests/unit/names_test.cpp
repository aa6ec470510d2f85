// What Logo cannot watch of the name and reflection primitives: "readstring"
// against a stand-in console channel (the length prefix, the refusals, and
// that a text too large to keep is still taken off the channel, so none of
// its bytes is ever read as a command line), and that a "names" listing
// that runs out of space leaves the printer's bars flag as it was.
#include <cstring>
#include <string>

#include "kernel/eval/process.h"
#include "kernel/faults.h"
#include "kernel/hooks.h"
#include "kernel/prims/families.h"
#include "kernel/raise.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace {

// Runs the primitive of the family's table; the ErrorCode it raised, or -1.
int runPrimitive(const PrimitiveTable& table, const char* name) {
  for (int32_t i = 0; i < table.count; ++i) {
    if (std::strcmp(table.rows[i].name, name) != 0) continue;
    try {
      table.rows[i].handler();
    } catch (const LogoError& e) {
      return e.code;
    }
    return -1;
  }
  ADD_FAILURE() << "no row " << name;
  return -2;
}

// The channel: the bytes still to deliver, then as many filler bytes as
// `filler` says; a read beyond both fails, as a closed channel does.
std::string pending;
size_t filler = 0;

bool fakeReceive(char* buf, size_t length) {
  size_t fromText = std::min(length, pending.size());
  if (fromText + filler < length) return false;
  std::memcpy(buf, pending.data(), fromText);
  pending.erase(0, fromText);
  std::memset(buf + fromText, 'x', length - fromText);
  filler -= length - fromText;
  return true;
}

std::string lengthPrefix(uint32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(n >> (24 - 8 * i));
  return s;
}

class ReadstringTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    saved = kernelHooks.channelReceive;
    kernelHooks.channelReceive = fakeReceive;
    pending.clear();
    filler = 0;
  }
  void TearDown() override { kernelHooks.channelReceive = saved; }

  int run() { return runPrimitive(reflectionPrimitives, "readstring"); }

  bool (*saved)(char*, size_t) = nullptr;
};

TEST_F(ReadstringTest, ReadsTheLengthThenTheText) {
  pending = lengthPrefix(5) + "hello" + "next";
  EXPECT_EQ(run(), -1);
  ASSERT_EQ(reg_result.type, T_STRING);
  EXPECT_STREQ(valueText(&reg_result), "hello");
  EXPECT_EQ(pending, "next");
}

TEST_F(ReadstringTest, TakesTextLongerThanAWordAndTheEmptyText) {
  std::string text(300, 'a');
  pending = lengthPrefix(300) + text + lengthPrefix(0);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(std::string(valueText(&reg_result)), text);
  EXPECT_EQ(run(), -1);
  ASSERT_EQ(reg_result.type, T_STRING);
  EXPECT_STREQ(valueText(&reg_result), "");
}

TEST_F(ReadstringTest, RefusesANegativeLengthNamingIt) {
  pending = lengthPrefix(0xFFFFFFFBu) + "rest";
  EXPECT_EQ(run(), ERR_DOES_NOT_LIKE_RESULT);
  ASSERT_EQ(reg_result.type, T_NUMBER);
  EXPECT_EQ(numberOf(reg_result), -5.0);
  EXPECT_EQ(pending, "rest");
}

TEST_F(ReadstringTest, DrainsATextTooLargeForTheArena) {
  const uint32_t huge = kArenaSize + 1000;
  pending = lengthPrefix(huge);
  filler = huge;
  EXPECT_EQ(run(), ERR_OUT_OF_SPACE);
  EXPECT_EQ(filler, 0u);
}

TEST_F(ReadstringTest, AClosedChannelIsASystemFailure) {
  pending = lengthPrefix(10) + "short";
  EXPECT_EQ(run(), ERR_SYSTEM);
  pending.clear();
  EXPECT_EQ(run(), ERR_SYSTEM);
  kernelHooks.channelReceive = nullptr;
  EXPECT_EQ(run(), ERR_SYSTEM);
}

class NamesListingTest : public KernelTest {};

#ifdef LOGO_FAULT_INJECT  // the failing allocation needs a fault-injection build
// Every allocation of the listing in turn is made to fail: the bars flag
// is back whatever the step that failed, so later output prints plainly.
TEST_F(NamesListingTest, AListingThatRunsOutOfSpaceClearsTheBarsFlag) {
  Value name{0, 0, 0};
  makeWordValue(T_WORD, "listed", &name);
  readText("[a fairly long list value so that the listing has to grow its capture buffer more than once]");
  putProperty(&reg_result, &name, storedKey(~PROP_PRIMITIVE));
  Value sys{0, 0, 0};
  makeWordValue(T_WORD, "sys", &sys);
  int failures = 0;
  for (uint32_t n = 1; n <= 40; ++n) {
    pushValue(&sys);
    failAllocationAfter(n);
    int code = runPrimitive(namePrimitives, "names");
    failAllocationAfter(0);
    if (code == ERR_OUT_OF_SPACE) ++failures;
    EXPECT_EQ(printer.barsFlag, 0) << "failing allocation " << n;
  }
  EXPECT_GT(failures, 1);
  pushValue(&sys);
  EXPECT_EQ(runPrimitive(namePrimitives, "names"), -1);
  EXPECT_NE(std::string(valueText(&reg_result)).find("make \"listed [[a fairly"), std::string::npos);
}
#endif

}  // namespace
