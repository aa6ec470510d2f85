// The evaluator where Logo cannot see well: frames and their unwinding,
// stack growth after compaction, locals widening a frame under open loops,
// infix operators and tail calls in an object with its own namespace, the
// trace hooks, and native re-entry.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "kernel/eval/evaluator.h"
#include "kernel/eval/procedures.h"
#include "kernel/eval/process.h"
#include "kernel/faults.h"
#include "kernel/hooks.h"
#include "kernel/prims/registry.h"
#include "kernel/symbols/properties.h"
#include "kernel/symbols/symbols.h"
#include "kernel/text/errors.h"
#include "kernel/text/printer.h"
#include "kernel/text/process_view.h"
#include "kernel/text/reader.h"
#include "kernel/values/arena.h"
#include "tests/unit/test_kernel.h"

namespace {

class EvalTest : public ConsoleTest {
 protected:
  // Boots, types the lines and gives everything sent after the first prompt.
  std::string session(std::vector<std::string> lines) {
    typed = std::move(lines);
    evaluate(EVAL_BOOT);
    EXPECT_EQ(printTable.CatchLevel, -1);
    const std::string first = "ok\r\n";
    return sent.compare(0, first.size(), first) == 0 ? sent.substr(first.size()) : sent;
  }

  // Boots and types the lines; sent then holds only this run's output.
  void run(std::vector<std::string> lines) { typeLines(std::move(lines)); }

  // Evaluates one expression through the list entry.
  Value value(const char* text) {
    readMessageTable();
    readText(text);
    evaluate(EVAL_LIST);
    return reg_result;
  }

  // An object whose keys carry OWN_NAMESPACE, with copies of the named
  // primitives (and the infix operators) in its namespace; made current.
  int32_t makeOwnObject(std::vector<const char*> names) {
    int32_t key = takeObjectKey() + OWN_NAMESPACE;
    Value name = word("box");
    bindObject(&name, key, key);
    for (const char* n : names) {
      Value w = word(n);
      Value binding{0, 0, 0};
      getProperty(&w, &binding, PROP_PRIMITIVE);
      if (binding.type == T_NOTHING) getProperty(&w, &binding, PROP_INFIX);
      putProperty(&binding, &w, key);
      clearValue(&binding);
    }
    currentProcess->context = Value{T_NUMBER, static_cast<uint32_t>(key), static_cast<uint32_t>(key)};
    return key;
  }
};

double numberIn(const Value& v) { return v.type == T_NUMBER ? numberOf(v) : -999999; }

// ---- Frames ------------------------------------------------------------------

TEST_F(EvalTest, MarksLinkAndRestoreFrameBase) {
  Process* p = currentProcess;
  pushInt(1);
  kernelParams.lockFlag = 5;
  pushInt(kernelParams.lockFlag);
  pushMark(restoreLock);
  EXPECT_EQ(p->frameBase, stackTop());
  int16_t inner = p->frameBase;
  pushInt(9);
  pushCatch(restoreNothing);
  EXPECT_EQ(static_cast<int16_t>(stackEntry(0)->data), inner);
  kernelParams.lockFlag = 1;
  popMark();
  EXPECT_EQ(p->frameBase, inner);
  EXPECT_EQ(popInt(), 9);
  popMark();
  EXPECT_EQ(kernelParams.lockFlag, 5);
  EXPECT_EQ(p->frameBase, 0);
  EXPECT_EQ(stackTop(), 1);
}

TEST_F(EvalTest, ErrorUnwindingStopsAtTheCatchFrameAndNeverBelowTheBottom) {
  Process* p = currentProcess;
  pushInt(77);  // the catching construct's continuation
  pushCatch(restoreNothing);
  pushInt(1);
  pushMark(restoreNothing);
  pushInt(2);
  EXPECT_TRUE(unwindForError(0));
  EXPECT_EQ(stackTop(), 1);
  EXPECT_EQ(stackEntry(0)->data, 77u);
  EXPECT_FALSE(unwindForError(0));
  EXPECT_EQ(stackTop(), 0);
  EXPECT_EQ(p->frameBase, 0);
}

TEST_F(EvalTest, ErrorUnwindingStopsAtAFloor) {
  pushInt(1);
  pushCatch(restoreNothing);
  int32_t floor = stackTop();
  pushInt(2);
  pushInt(3);
  EXPECT_FALSE(unwindForError(floor));
  EXPECT_EQ(stackTop(), floor);
  EXPECT_TRUE(unwindForError(0));
}

TEST_F(EvalTest, ReturnPutsBackOldValuesAndLeavesNewNamesUnbound) {
  std::string out = session({
      "make \"x 7",
      "define \"sys \"both [x y] [let [z 3] send :x send :y send :z]",
      "both 1 2",
      "send :x",
      "send :y",
      "send :z",
  });
  EXPECT_EQ(out, "ok\r\nok\r\n123ok\r\n7ok\r\ny has no value\r\nok\r\nz has no value\r\nok\r\n");
  Value y = word("y");
  EXPECT_EQ(bindingCell(&y)->type, static_cast<uint32_t>(T_FREE));
  EXPECT_EQ(procedureDepth(), 0);
}

TEST_F(EvalTest, StopWithoutAProcedureFrameTouchesNothing) {
  pushInt(5);
  pushMark(restoreNothing);
  int32_t top = stackTop();
  EXPECT_THROW(unwindToProcedure(), LogoError);
  EXPECT_EQ(stackTop(), top);
}

// ---- Stack growth ---------------------------------------------------------

TEST_F(EvalTest, PushesLandInTheMovedVectorAfterCompaction) {
  Process* p = currentProcess;
  extendStack();  // the old vector becomes a hole below the new one
  uint32_t before = nodeTable[p->stack.data].vector;
  uint32_t moves = arenaMoves;
  collectPass();
  ASSERT_NE(nodeTable[p->stack.data].vector, before);
  EXPECT_NE(arenaMoves, moves);  // the pass is counted: the cached address is stale
  EXPECT_EQ(stackBase(), nodeSlots(p->stack.data));
  int32_t capacity = stackCapacity();
  for (int32_t i = 0; i < capacity + 5; ++i) pushInt(i);
  EXPECT_EQ(stackBase(), nodeSlots(p->stack.data));
  EXPECT_EQ(nodeSlots(p->stack.data)[capacity + 4].data, static_cast<uint32_t>(capacity + 4));
}

// Each Process keeps its own top while another is current, and a pass
// that slides the current stack carries its top along.
TEST_F(EvalTest, EachProcessKeepsItsTopAcrossSwitchesAndCompaction) {
  Process* first = currentProcess;
  Process* other = createProcessRecord();
  other->next = first->next;
  first->next = other;
  nodeSlots(other->stack.data)[0] = Value{T_INT, 0, 21};
  other->savedTop = 1;
  pushInt(11);
  pushInt(12);
  saveStackTop();
  currentProcess = other;
  refreshStackBase();
  EXPECT_EQ(stackTop(), 1);
  pushInt(22);
  extendStack();  // the old vector becomes a hole below the new one
  uint32_t before = nodeTable[other->stack.data].vector;
  collectPass();
  ASSERT_NE(nodeTable[other->stack.data].vector, before);
  EXPECT_EQ(stackTop(), 2);
  EXPECT_EQ(popInt(), 22);
  pushInt(23);
  EXPECT_EQ(nodeSlots(other->stack.data)[1].data, 23u);
  saveStackTop();
  currentProcess = first;
  refreshStackBase();
  EXPECT_EQ(stackTop(), 2);
  EXPECT_EQ(popInt(), 12);
  EXPECT_EQ(other->savedTop, 2);
}

TEST_F(EvalTest, GrowthStopsPastThirtyThousandEntries) {
  setStackTop(30000);
  EXPECT_NO_THROW(growStack());
  setStackTop(30001);
  try {
    growStack();
    FAIL();
  } catch (const LogoError& e) {
    EXPECT_EQ(e.code, ERR_OUT_OF_SPACE);
  }
  setStackTop(0);
}

// ---- What the text layer sees (kernel/text/process_view.h) ------------------

TEST_F(EvalTest, TheErrorSiteIsTheCurrentProcess) {
  Process* p = currentProcess;
  ErrorSite site{};
  ASSERT_TRUE(currentErrorSite(&site));
  EXPECT_EQ(site.errorText, p->errorText);
  EXPECT_EQ(site.coreErrorText, p->coreErrorText);
  EXPECT_EQ(site.callWord, &p->callWord);
  EXPECT_EQ(site.procedure, &p->procedure);
  EXPECT_EQ(site.primProcedure, &p->primProcedure);
  EXPECT_EQ(site.primCaller, &p->primCaller);
  EXPECT_EQ(site.objectKey, static_cast<int32_t>(contextObject(p->context)));
  EXPECT_TRUE(site.first);
  currentProcess = nullptr;  // start-up, before the first Process
  EXPECT_FALSE(currentErrorSite(&site));
  currentProcess = p;
}

TEST_F(EvalTest, TheReaderNestsOnTheValueStack) {
  int32_t top = stackTop();
  Value five = number(5);
  pushNesting(&five);
  EXPECT_EQ(stackTop(), top + 1);
  Value out{0, 0, 0};
  popNesting(&out);
  EXPECT_EQ(numberOf(out), 5.0);
  EXPECT_EQ(stackTop(), top);
  setStackTop(30001);  // past the limit: the push refuses before it touches the stack
  EXPECT_THROW(pushNesting(&five), LogoError);
  EXPECT_EQ(stackTop(), 30001);
  setStackTop(top);
}

// A failing C++ heap is an error of the running line: "Out of Space", and
// the next line runs.
TEST_F(EvalTest, AFailedHeapAllocationIsOutOfSpace) {
  registerPrimitive("heapfails", 0, [] { throw std::bad_alloc(); });
  EXPECT_EQ(session({"heapfails", "send 1"}), "Out of Space\r\nok\r\n1ok\r\n");
}

// ---- Evaluation -------------------------------------------------------------

TEST_F(EvalTest, ListEntryGivesTheExpressionsValue) {
  EXPECT_EQ(numberIn(value("sum 1 2")), 3);
  EXPECT_EQ(numberIn(value("(sum 1 2 3 4)")), 10);
  EXPECT_EQ(value("").type, static_cast<uint32_t>(T_EMPTY));
  EXPECT_EQ(stackTop(), 0);
  EXPECT_EQ(printTable.CatchLevel, -1);
}

TEST_F(EvalTest, AnErrorEndsTheListEntryWithNothing) {
  Value v = value("foo");
  EXPECT_EQ(v.type, static_cast<uint32_t>(T_NOTHING));
  EXPECT_STREQ(currentProcess->errorText, "I don't know how to foo");
  EXPECT_EQ(stackTop(), 0);
  EXPECT_EQ(printTable.CatchLevel, -1);
}

TEST_F(EvalTest, InfixOperatorsInAnObjectWithItsOwnNamespace) {
  makeOwnObject({"+", "-", "*", "/", "=", "(", ")"});
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"1 + 2 * 3", 7}, {"1 - 2 - 3", -4}, {"(1 + 2) * 3", 9}, {"2 * 3 + 4 * 5", 26}, {"12 / 2 / 3", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(numberIn(value(c.text)), c.expected) << c.text;
  Value truth = value("1 + 1 = 2");
  EXPECT_EQ(truth.type, static_cast<uint32_t>(T_BOOLEAN));
  EXPECT_EQ(truth.data, 1u);
}

TEST_F(EvalTest, TailCallsRunInConstantStackInAnOwnNamespace) {
  int32_t key = makeOwnObject({"if", "equal?", "stop", "output", "difference", "define"});
  readText("define \"box \"countdown [n] [if equal? :n 0 [stop] countdown difference :n 1]");
  evaluate(EVAL_LIST);
  readText("define \"box \"ends [n] [if equal? :n 0 [output \"done] ends difference :n 1]");
  evaluate(EVAL_LIST);
  EXPECT_EQ(value("countdown 100000").type, static_cast<uint32_t>(T_NOTHING));
  EXPECT_STREQ(currentProcess->errorText, "");
  Value done = value("ends 100000");
  ASSERT_EQ(done.type, static_cast<uint32_t>(T_WORD));
  EXPECT_STREQ(valueText(&done), "done");
  EXPECT_EQ(stackTop(), 0);
  // The same procedure in "sys" runs out of space.
  currentProcess->context = sysContext;
  Value name = word("countdown");
  Value def{0, 0, 0};
  getProperty(&name, &def, key);
  putProperty(&def, &name, PROP_PRIMITIVE);
  clearValue(&def);
  value("countdown 100000");
  EXPECT_STREQ(currentProcess->errorText, "Out of Space in countdown");
}

TEST_F(EvalTest, LocalsWidenTheFrameUnderOpenLoops) {
  std::string out = session({
      "define \"sys \"deep [a] [repeat 2 [dotimes [i 2] [let [b sum :i 10 c :a] send :b send :c]] send :b]",
      "deep \"z",
      "send :b",
  });
  EXPECT_EQ(out, "ok\r\n10z11z10z11z11ok\r\nb has no value\r\nok\r\n");
  EXPECT_EQ(currentProcess->frameBase, 0);
}

TEST_F(EvalTest, ABreakOnAGlobalProcedureFiresOnceInAnotherObject) {
  int32_t key = takeObjectKey();
  Value name = word("plain");
  bindObject(&name, key, key);
  currentProcess->context = Value{T_NUMBER, static_cast<uint32_t>(key), static_cast<uint32_t>(key)};
  run({"define \"sys \"p [] [send \"p]", "goto \"sys \"p", "p", "co", "p"});
  EXPECT_EQ(sent, "ok\r\nok\r\nok\r\nbroken...\r\nok\r\npok\r\npok\r\n");
}

// ---- Switch point -----------------------------------------------------------

// A Process linked after the current one whose next turn leaves evaluate
// (its stack holds a saved pending under the continuation 59).
Process* addProcess() {
  Process* q = createProcessRecord();
  q->next = currentProcess->next;
  currentProcess->next = q;
  q->context = sysContext;
  q->senderContext = sysContext;
  nodeSlots(q->stack.data)[0] = Value{T_INT, 0, 0};
  nodeSlots(q->stack.data)[1] = Value{T_INT, 0, 59};
  q->savedTop = 2;
  return q;
}

TEST_F(EvalTest, TheSwitchPointGivesTheTurnToTheNextReadyProcess) {
  struct Case {
    uint32_t pausedA;
    int32_t wakeA;
    int16_t signalA;
    int32_t wakeB;
    int chosen;  // 1 = A, 2 = B
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1},        // A is next in the ring
      {1, 0, 0, 0, 2},        // A paused
      {0, 5000, 0, 0, 2},     // A asleep
      {0, 5000, 2, 0, 1},     // A asleep but asked to stop
      {1, 0, 2, 900, 2},      // a paused Process waits even when stopped
  };
  for (const Case& c : cases) {
    SetUp();
    kernelParams.currentTick = 1000;
    kernelParams.turnDelay = 7;
    Process* first = currentProcess;
    Process* b = addProcess();
    Process* a = addProcess();  // ring: first, a, b
    a->paused = c.pausedA;
    a->wakeTime = c.wakeA;
    a->signal = c.signalA;
    b->wakeTime = c.wakeB;
    value("repeat 1 [send 1]");
    Process* expected = c.chosen == 1 ? a : b;
    EXPECT_EQ(currentProcess, expected) << c.chosen;
    EXPECT_EQ(expected->wakeTime, 1007);
    EXPECT_EQ(stackBase(), nodeSlots(expected->stack.data));
    currentProcess = first;
    refreshStackBase();
  }
}

TEST_F(EvalTest, NoSwitchWhileLockedOrHeld) {
  addProcess();
  kernelParams.lockFlag = 1;
  Process* first = currentProcess;
  value("repeat 2 [send 1]");
  EXPECT_EQ(currentProcess, first);
  kernelParams.lockFlag = 0;
  kernelParams.schedulerHeld = 1;
  value("repeat 2 [send 1]");
  EXPECT_EQ(currentProcess, first);
}

// ---- Trace ------------------------------------------------------------------

TEST_F(EvalTest, TraceHooksSurroundATracedProcedure) {
  run({
      "define \"sys \"TraceStart [o p d] [send (list \"start :o :p :d \"/)]",
      "define \"sys \"TraceEnd [o p d f v] [send (list \"end :o :p :d :f :v \"/)]",
      "define \"sys \"twice [n] [output sum :n :n]",
      "define \"sys \"quiet [] [send \"body/]",
  });
  // The flag that "trace" sets.
  Value twice = word("twice");
  Value quiet = word("quiet");
  setDefinitionFlag(&twice, PROP_PRIMITIVE, 0x4000);
  setDefinitionFlag(&quiet, PROP_PRIMITIVE, 0x4000);
  run({"send twice 4", "quiet"});
  EXPECT_EQ(sent,
            "ok\r\nstart sys twice 1 /end sys twice 1 true [8] /8"
            "ok\r\nstart sys quiet 1 /body/end sys quiet 1 false 0 /ok\r\n");
}

TEST_F(EvalTest, AnErrorInsideATraceHookIsNotShown) {
  run({
      "define \"sys \"TraceStart [o p d] [foo]",
      "define \"sys \"TraceEnd [o p d f v] [bar]",
      "define \"sys \"traced [] [send \"body]",
  });
  Value traced = word("traced");
  setDefinitionFlag(&traced, PROP_PRIMITIVE, 0x4000);
  run({"traced", "", "send \"next"});
  EXPECT_EQ(sent, "ok\r\nbodyok\r\nok\r\nnextok\r\n");
}

TEST_F(EvalTest, SystemTraceWritesALinePerProcedureEntry) {
  run({"define \"sys \"inner [] []", "define \"sys \"outer [] [inner]"});
  printTable.traceFlag = 1;
  run({"outer"});
  EXPECT_EQ(sent, "ok\r\nsys outer\r\nsys inner\r\nok\r\n");
}

// ---- Native re-entry ----------------------------------------------------------

// A native call that calls the procedure "cb" back with three words.
const intptr_t kWords[] = {1000, -2, 30};
int64_t nativeThatCallsBack(const Value*) {
  evaluator.callbackArguments = kWords;
  reg_second = word("sys");
  reg_result = word("cb");
  evaluate(EVAL_CALLBACK);
  return reg_result.type == T_NUMBER ? static_cast<int64_t>(numberOf(reg_result)) : 0;
}

TEST_F(EvalTest, ACallbackGetsItsArgumentWordsAndGivesItsOutput) {
  readMessageTable();
  readText("define \"sys \"cb [a b c] [output sum :a sum :b :c]");
  evaluate(EVAL_LIST);
  evaluator.callbackArguments = kWords;
  reg_second = word("sys");
  reg_result = word("cb");
  evaluate(EVAL_CALLBACK);
  EXPECT_EQ(numberIn(reg_result), 1028);
  EXPECT_EQ(stackTop(), 0);
  EXPECT_EQ(printTable.CatchLevel, -1);
}

TEST_F(EvalTest, ACallbackErrorGoesOnAsTheErrorOfTheNativeCall) {
  kernelHooks.callNative = nativeThatCallsBack;
  Value native{T_DLLPRIM, 0, 0};
  Value name = word("nativecall");
  typed = {
      "define \"sys \"cb [a b c] [send :a foo]",
      "send \"before nativecall send \"never",
      "define \"sys \"cb [a b c] [output 5]",
      "send nativecall",
  };
  std::string out;
  // Bound as a native-call binding is made, before the session starts.
  readMessageTable();
  putProperty(&native, &name, PROP_PRIMITIVE);
  out = session(typed);
  EXPECT_EQ(out, "ok\r\nbefore1000I don't know how to foo in cb\r\nok\r\nok\r\n5ok\r\n");
}

// A native call during which another Process asks this one to stop.
int64_t nativeThatGetsStopped(const Value*) {
  currentProcess->signal = ERR_STOP;
  return 0;
}

TEST_F(EvalTest, AStoppedProcessIsNotRescuedByCarefully) {
  kernelHooks.callNative = nativeThatGetsStopped;
  Value native{T_DLLPRIM, 0, 0};
  Value name = word("nativecall");
  readMessageTable();
  putProperty(&native, &name, PROP_PRIMITIVE);
  std::string out = session({
      "carefully [send nativecall send \"never] [send \"rescued]",
      "unwind-protect [send nativecall send \"never] [send \"cleanup]",
      "send \"next",
  });
  EXPECT_EQ(out, "0Stopped.\r\nok\r\n0cleanupStopped.\r\nok\r\nnextok\r\n");
}

TEST_F(EvalTest, CallbacksNestThirtyLevelsAtMost) {
  kernelHooks.callNative = nativeThatCallsBack;
  Value native{T_DLLPRIM, 0, 0};
  Value name = word("nativecall");
  readMessageTable();
  putProperty(&native, &name, PROP_PRIMITIVE);
  std::string out = session({"define \"sys \"cb [a b c] [output nativecall]", "send nativecall", "send 1"});
  EXPECT_EQ(out, "ok\r\nOut of Space in cb\r\nok\r\n1ok\r\n");
}

TEST_F(EvalTest, ACallbackToAnUnknownObjectEndsWithNothing) {
  readMessageTable();
  evaluator.callbackArguments = kWords;
  reg_second = word("nosuchobject");
  reg_result = word("cb");
  evaluate(EVAL_CALLBACK);
  EXPECT_EQ(reg_result.type, static_cast<uint32_t>(T_NOTHING));
  EXPECT_EQ(stackTop(), 0);
  EXPECT_EQ(contextObject(currentProcess->context), contextObject(sysContext));
}

// ---- Console ------------------------------------------------------------------

TEST_F(EvalTest, AFailedBootPrintsItsMessageBeforeTheFirstPrompt) {
  kernelHooks.bootText = "foo";
  typed = {"send 1"};
  evaluate(EVAL_BOOT);
  EXPECT_EQ(sent, "I don't know how to foo\r\nok\r\n1ok\r\n");
}

TEST_F(EvalTest, RunawayRecursionUnwindsTheWholeStack) {
  std::string out = session({"define \"sys \"deep [n] [deep sum :n 1]", "deep 1", "send \"alive"});
  EXPECT_EQ(out, "ok\r\nOut of Space in deep\r\nok\r\naliveok\r\n");
  EXPECT_EQ(currentProcess->frameBase, 0);
  Value n = word("n");
  EXPECT_EQ(bindingCell(&n)->type, static_cast<uint32_t>(T_FREE));
}

TEST_F(EvalTest, AnOverlyDeepLineIsAnErrorOfThePromptLoop) {
  std::string deep = "send " + std::string(40000, '[') + std::string(40000, ']');
  std::string out = session({"pause", deep, "co", "send \"out"});
  EXPECT_EQ(out, "paused...\r\nok\r\nOut of Space\r\nok\r\nok\r\noutok\r\n");
}

#ifdef LOGO_FAULT_INJECT
uint32_t entryToFail = 0;

// A push into a full stack whose growth fails takes no reference.
TEST_F(EvalTest, APushThatCannotGrowTheStackKeepsTheCountsAsTheyWere) {
  Value list{0, 0, 0};
  newList(&list, 2, T_LIST);
  while (stackTop() < stackCapacity()) pushInt(0);
  failNth(FAULT_BLOCK, 1);
  EXPECT_THROW(pushValue(&list), LogoError);
  failNth(FAULT_BLOCK, 0);
  EXPECT_EQ(nodeTable[list.data].count, 1u);
  clearValue(&list);
}


// A Process makes the binding cell of an input name the first time it
// binds that name. When one cannot be made, the inputs already swapped
// in go back: every variable keeps its value, whichever cell it was.
TEST_F(EvalTest, AnInputCellThatCannotBeMadeLeavesTheVariablesAsTheyWere) {
  for (entryToFail = 1; entryToFail <= 3; ++entryToFail) {
    SetUp();
    onRead = [] {
      if (nextTyped == 2) failNth(FAULT_ENTRY, entryToFail);
    };
    std::string out = session({"define \"sys \"three [a b c] [output :c]",
                               "make \"a \"outer make \"b \"outer2 make \"c \"outer3", "send three 1 2 3",
                               "send (list :a :b :c)", "send three 4 5 6"});
    EXPECT_EQ(out, "ok\r\nok\r\nOut of Space\r\nok\r\nouter outer2 outer3ok\r\n6ok\r\n")
        << "cell " << entryToFail;
  }
}

// The same when the cells of the first names are there already (an
// earlier call made them) and only the last one has to be made.
TEST_F(EvalTest, ALastInputCellThatCannotBeMadePutsBackTheCellsFound) {
  onRead = [] {
    if (nextTyped == 3) failNth(FAULT_ENTRY, 1);
  };
  std::string out = session({"define \"sys \"two [a b] [output :b] define \"sys \"three [a b c] [output :c]",
                             "make \"a \"outer make \"b \"outer2 make \"c \"outer3", "send two 1 2",
                             "send three 4 5 6", "send (list :a :b :c)", "send three 7 8 9"});
  EXPECT_EQ(out, "ok\r\nok\r\n2ok\r\nOut of Space\r\nok\r\nouter outer2 outer3ok\r\n9ok\r\n");
}
#endif

}  // namespace
