// Objects where Logo cannot see well: "set" reaching a Process further on
// in the ring, and the lock that "askl" and ".prim" hold while their list
// runs and give back however it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/printer.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "kernel/values/kernel_params.h"
#include "tests/unit/test_kernel.h"

namespace {

// kernelParams.lockFlag at each line the console was asked for.
std::vector<int32_t> lockAtRead;

class ObjectsTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    lockAtRead.clear();
    onRead = [] { lockAtRead.push_back(kernelParams.lockFlag); };
  }

  void session(std::vector<std::string> lines) {
    typed = std::move(lines);
    evaluate(EVAL_BOOT);
  }

  // Evaluates one expression through the list entry.
  void value(const char* text) {
    readMessageTable();
    readText(text);
    evaluate(EVAL_LIST);
  }
};

// Two more Processes after the first one, the ring first -> a -> b.
Process* addToRing() {
  Process* q = createProcessRecord();
  Process* last = currentProcess;
  while (last->next != currentProcess) last = last->next;
  last->next = q;
  q->next = currentProcess;
  q->context = sysContext;
  q->senderContext = sysContext;
  return q;
}

TEST_F(ObjectsTest, SetWithAProcessNumberBindsTheNameForThatProcess) {
  Process* a = addToRing();
  Process* b = addToRing();
  ASSERT_NE(a->slot, b->slot);
  std::string line = "set " + std::to_string(b->id) + ".7 \"shared 42";
  value(line.c_str());
  Value name{T_WORD, 0, internSymbol("shared")};
  int16_t e = findEntry(&name, b->slot);
  ASSERT_NE(e, 0);
  EXPECT_EQ(numberOf(*entryValue(e)), 42);
  EXPECT_EQ(findEntry(&name, a->slot), 0);
  EXPECT_EQ(findEntry(&name, currentProcess->slot), 0);
}

TEST_F(ObjectsTest, SetWithANumberThatNoProcessHasRaisesTen) {
  addToRing();
  value("set 99 \"shared 1");
  EXPECT_STREQ(currentProcess->errorText, "set does not like 99 as input");
}

TEST_F(ObjectsTest, AsklAndDotPrimHoldTheLockWhileTheirListRuns) {
  kernelParams.lockFlag = 0;
  session({"askl \"sys [pause]", "co", ".prim [pause]", "co", "sendl 1"});
  // Reads: the first prompt, the two pause prompts, the lines after each.
  ASSERT_EQ(lockAtRead.size(), 6u);
  EXPECT_EQ(lockAtRead[1], 1);  // "co" typed inside askl
  EXPECT_EQ(lockAtRead[2], 0);
  EXPECT_EQ(lockAtRead[3], 1);  // "co" typed inside .prim
  EXPECT_EQ(lockAtRead[4], 0);
  EXPECT_EQ(kernelParams.lockFlag, 0);
}

TEST_F(ObjectsTest, AnErrorInsideAsklOrDotPrimGivesTheLockBack) {
  kernelParams.lockFlag = 0;
  session({"askl \"sys [nosuch]", ".prim [nosuch]", "sendl who"});
  EXPECT_EQ(lockAtRead.size(), 4u);
  for (int32_t lock : lockAtRead) EXPECT_EQ(lock, 0);
  EXPECT_NE(sent.find("\r\nsys"), std::string::npos) << sent;
}

}  // namespace
