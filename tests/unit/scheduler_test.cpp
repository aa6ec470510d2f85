// Processes where Logo cannot see: the ring and the slot table after a
// Process ends, the bindings it leaves behind, and wake times compared
// across the wrap of the 32-bit tick (set by hand: no clock thread runs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/process.h"
#include "kernel/hooks.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/values/kernel_params.h"
#include "tests/unit/test_kernel.h"

namespace {

class SchedulerTest : public ConsoleTest {
 protected:
  // Types the lines at the first Process's prompt; gives what was sent,
  // prompts left out.
  std::string run(std::vector<std::string> lines) { return typeWithoutPrompts(std::move(lines)); }
};

int ringSize() {
  int n = 1;
  for (Process* p = currentProcess->next; p != currentProcess; p = p->next) ++n;
  return n;
}

TEST_F(SchedulerTest, AnEndedProcessLeavesTheRingAndItsSlot) {
  Process* first = currentProcess;
  // Ring: first, 2, 1. Process 2 has run its list; it ends at its next turn.
  EXPECT_EQ(run({"launch [loop [send 1]] launch [send 2]"}), "121");
  EXPECT_EQ(ringSize(), 3);
  EXPECT_EQ(run({"send 3"}), "31");
  ASSERT_EQ(currentProcess, first);
  ASSERT_EQ(ringSize(), 2);
  EXPECT_EQ(first->next->id, 1);
  EXPECT_EQ(first->next->next, first);
  EXPECT_EQ(processSlots[1], 255);
  EXPECT_EQ(processSlots[2], 0);
  // The freed slot is taken again; the number is not.
  EXPECT_EQ(run({"launch [send pwho]"}), "31");
  EXPECT_EQ(first->next->slot, 2);
  EXPECT_EQ(first->next->id, 3);
  EXPECT_EQ(kernelParams.nextProcessId, 4);
}

TEST_F(SchedulerTest, AnEndedProcessTakesItsOwnBindingsWithIt) {
  Value x{T_WORD, 0, internSymbol("x")};
  // The launched list has four instructions: two run during "p 5".
  run({"define \"sys \"p [x] [launch [send 1 send 2 send 3 send 4]]", "p 5"});
  Process* launched = currentProcess->next;
  ASSERT_NE(launched, currentProcess);
  int16_t slot = launched->slot;
  ASSERT_NE(findEntry(&x, slot), 0);
  EXPECT_EQ(run({"send 0", "send 0", "send 0"}), "03040");
  EXPECT_EQ(ringSize(), 1);
  EXPECT_EQ(findEntry(&x, slot), 0);
}

TEST_F(SchedulerTest, ProcessesAreDueAtOnceWhenTheTickIsInItsUpperHalf) {
  // Read as signed, the tick is negative: a zero wake time would be a
  // future one, for the new Process and for the first alike.
  kernelParams.currentTick = INT32_MIN + 1000;
  EXPECT_EQ(run({"launch [send \"a] send \"b send \"c"}), "abc");
}

TEST_F(SchedulerTest, AWakeTimePastTheWrapIsStillAhead) {
  const int32_t start = INT32_MAX - 15;
  kernelParams.currentTick = start;
  EXPECT_EQ(run({"launch [wait 1 send \"late]"}), "");
  Process* waiting = currentProcess->next;
  const int32_t wake = static_cast<int32_t>(static_cast<uint32_t>(start) + 100u);
  EXPECT_EQ(waiting->wakeTime, wake);
  EXPECT_EQ(run({"send 1"}), "1");  // the tick has not moved: still asleep
  kernelParams.currentTick = wake - 1;
  EXPECT_EQ(run({"send 2"}), "2");
  kernelParams.currentTick = wake;
  EXPECT_EQ(run({"send 3"}), "3late");
}

TEST_F(SchedulerTest, AFalseWaitUntilIsTriedAgainTwentyMillisecondsOnAcrossTheWrap) {
  kernelParams.currentTick = INT32_MAX - 5;
  run({"make \"go \"true", "launch [waituntil [not :go] send \"woke]"});
  Process* waiting = currentProcess->next;
  EXPECT_EQ(waiting->wakeTime, static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX - 5) + 20u));
  EXPECT_EQ(run({"make \"go \"false"}), "");
  kernelParams.currentTick = waiting->wakeTime;
  EXPECT_EQ(run({"send 1", "send 2"}), "12woke");
}

TEST_F(SchedulerTest, TheTurnDelaySpacesALaunchedProcessAcrossTheWrap) {
  kernelParams.currentTick = INT32_MAX - 10;
  kernelParams.turnDelay = 50;
  EXPECT_EQ(run({"launch [loop [send \"x]] send 1 send 2"}), "x12");
  kernelParams.currentTick = INT32_MIN + 38;  // 49 ms later
  EXPECT_EQ(run({"send 3"}), "3");
  kernelParams.currentTick = INT32_MIN + 39;  // 50 ms later
  EXPECT_EQ(run({"send 4 send 5"}), "4x5");
}

// Ctrl-C taken at the switch point that gives a launched Process its first
// turn, before that Process has a catch frame: it ends, and the prompt stays
// the first Process's. The request is set while "x" goes out, with the
// Process let go from its pause at the same moment.
TEST_F(SchedulerTest, CtrlCAtALaunchedProcessFirstTurnEndsItAndKeepsThePrompt) {
  Process* first = currentProcess;
  std::string id = std::to_string(kernelParams.nextProcessId);
  run({"lock [launch [loop []] pause# " + id + "]"});
  ASSERT_EQ(ringSize(), 2);
  kernelHooks.channelSend = [](const char* text, size_t length) {
    sent.append(text, length);
    if (std::string(text, length) != "x") return;
    currentProcess->next->paused = 0;
    interruptRequest.store(kInterruptStop);
  };
  std::string out = run({"send \"x", "send pwho"});
  EXPECT_EQ(out.substr(0, 1), "x");
  EXPECT_EQ(out.substr(out.size() - 1), "0");  // the next line ran in the first Process
  EXPECT_EQ(currentProcess, first);
  EXPECT_EQ(ringSize(), 1);
}

// Ctrl-C during a "repeat" of primitive commands stops the line before
// the instruction that follows the one being run, in the round it is in.
TEST_F(SchedulerTest, CtrlCStopsARepeatOfPrimitiveCommandsAtTheNextInstruction) {
  kernelHooks.channelSend = [](const char* text, size_t length) {
    sent.append(text, length);
    static bool asked = false;
    if (!asked && std::string(text, length) == "2") {
      asked = true;
      interruptRequest.store(kInterruptStop);
    }
  };
  std::string out = run({"make \"n 0", "repeat 5 [make \"n sum :n 1 send :n make \"m :n]", "send :m", "send :n"});
  EXPECT_EQ(out, "12Stopped.\r\n12");
}

}  // namespace
