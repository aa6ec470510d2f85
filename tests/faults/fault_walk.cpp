// The fault walk: a program that makes lists, long words, procedures,
// variables, words, objects and Processes runs at the console with its Nth
// allocation of one kind made to fail, for every N its run reaches (or
// every LOGO_FAULT_STRIDE-th). Each time the first thing that differs from
// a clean run must be "Out of Space", the kernel must answer the next
// line, and once the program's names are gone, "recycle" must bring
// "freespace", the object keys and the Process slots back to what they
// were: the failure may cost nothing for good.
//
// LOGO_FAULT_SHOW=1 prints the clean run's lines and replies;
// LOGO_FAULT_TRACE=1 prints the stack of each failing allocation.
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "kernel/eval/process.h"
#include "kernel/faults.h"
#include "kernel/symbols/properties.h"
#include "tests/unit/test_kernel.h"

namespace {

// The program, run twice per kernel: once to warm up (the first Process's
// ValueStack keeps what it grew to, an erased procedure its entry; a
// launched Process grows its own stack in each run) and once with a
// failure armed. % stands for a letter of its own in each run, so that the
// second run interns new words.
const char* const kProgram[] = {
    "define \"sys \"walk [n] [if less? :n 1 [output []] output fput (list :n word \"w :n) walk difference :n 1]",
    "make \"tree% walk 25 sendl count :tree% sendl last :tree%",
    "make \"long% word \"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmn \"% sendl count :long%",
    "make \"parsed% parse \"|alpha% [beta% gamma%] 3.5 \"delta%| sendl :parsed%",
    "make \"edited% lput \"z% butfirst se :parsed% [x% y%] setitem 2 :edited% [q%] sendl :edited%",
    "define \"sys \"deep [n] [local \"v make \"v :n if less? :n 1 [output 0] output sum :v deep difference :n 1]",
    "sendl deep 40",
    "clone \"sys \"box% ask \"box% [make \"x% 1 make \"y% [1 2 3]] clone \"box% \"kid% ask \"kid% [make \"x% 2]",
    "sendl (list get \"box% \"x% get \"kid% \"x% object? \"kid%)",
    "copydef \"sys \"walk \"box% \"walk2 sendl ask \"box% [walk2 2]",
    "evalstring (word \"|make-object made% sys| char 10 \"|to hello% :a| char 10 \"|output list \"hi :a| char 10 "
    "\"|end| char 10 \"|object sys| char 10)",
    "sendl ask \"made% [hello% 1]",
    "launch [carefully [make \"p% walk 5] [make \"perr% errormessage]] launch [make \"q% se [a b] [c d]] "
    "repeat 40 [make \"spin% 0]",
    "sendl (list name? \"p% name? \"q%)",
    "carefully [sendl first []] [sendl errormessage]",
    "sendl parse \"|1 [2 [3]] four% \"five%|",
    "make \"listing% names \"box% sendl count :listing%",
    "make \"loop% [] dotimes [i 30] [make \"loop% lput :i :loop%] dolist [x :loop%] [make \"last% :x] sendl :last%",
    "make \"cp% reverse copylist :loop% make \"cp% insertitem 3 :cp% \"ins% "
    "sendl (list count :cp% removeitem 5 :cp% itempos \"ins% :cp%)",
    "sendl (list string [a [b% c]] unparse [x \"y%] bstring \"true lowercase \"ABC% numtostring 2.5 .word \"ab% \"cd%)",
    "unwind-protect [make \"u% 1 sendl first []] [make \"u% 2]",
    "pask \"box% [make \"r% walk 3] 0 repeat 20 [make \"spin% 1] sendl get \"box% \"r%",
    "evalstring (word \"|make-object made2% box%| char 10 \"|object sys| char 10) sendl get \"made2% \"r%",
    "define \"sys \"await [] [repeat 3000 [if or name? \"dp% name? \"perr2% [stop]]]",
    "launch [carefully [make \"dp% deep 60] [make \"perr2% errormessage]] "
    "await sendl (list name? \"dp% name? \"perr2%)",
    "define \"sys \"spawn [k] [launch [make \"sp% list :k :k] repeat 10 [make \"k :k]]",
    "spawn 7 sendl :sp% sendl run (list \"word \"\"run% :sp%)",
    "make \"h% openwritehandle \"x% openrecord \"r% writeitemstring \"a% [1 2 3] writeitemstring \"b% \"text "
    "closeRecord closewrite openreadhandle :h% make \"r% &key 0 \"r% sendl (list keydata :r% \"a% keydata :r% \"b%) "
    "closeread",
    "make \"file% filetostring \"|@| sendl (list count :file% equal? :file% filetostring \"|@|)",
    "sendl (list getstringerror \"errdnl \"a% [b%] \"c% errorsym)",
    "set \"box% \"z% [1 2] sendl get \"box% \"z% gmake \"gg% [a% b%] sendl gthing \"gg%",
    "carefully [error \"errdnl \"x% \"y%] [sendl errormessage]",
    "sendl (list readfromstring \"|[a b% [c]]| [[[[[[[[[[deep%]]]]]]]]]] se \"a [c d] :long%)",
    // Last, so that "eraseproclist" finds the names of this load.
    "evalstring filetostring \"|" LOGO_SOURCE_DIR "/boot/Logo Code/stdlib.lgo|",
    // An error inside a trace hook is caught there and not shown.
    "~trace \"sys \"walk sendl walk 2 untrace \"sys \"walk",
};

// With LOGO_FAULT_WALK_UCB set (label faultwalk), the program also builds
// the Berkeley-dialect object as the library's "ucb" does and loads its
// library: six times the allocations.
const char* const kUcbProgram[] = {
    "clone [] \"ucb dolist [n primitives \"sys] [copydef \"sys :n \"ucb :n] "
    "dolist [n primitives \"prim] [copydef \"prim :n \"ucb :n] copydef \"sys \"error \"ucb \"ucb.raise",
    "object \"ucb evalstring filetostring \"|" LOGO_SOURCE_DIR "/boot/Logo Code/ucb.lgo| object \"sys",
    "sendl ask \"ucb [(map \"first [[a% b] [c d]])]",
};

// What the program leaves, taken away line by line so that one failing
// removal does not keep the others from running.
const char* const kCleanup[] = {
    "eraseproclist \"sys", "kill-object \"ucb",
    "kill-object \"box%", "kill-object \"kid%", "kill-object \"made%", "kill-object \"made2%",
    "eraseproc \"sys \"walk", "eraseproc \"sys \"deep", "eraseproc \"sys \"walk2", "clearnames \"sys",
};

const char* const kMeasure = "recycle sendl freespace";
const char* const kAlive = "sendl \"alive";

// A file the program reads, @ in its lines.
struct DataFile {
  std::string path;
  DataFile() {
    char name[] = "/tmp/fault_walk_XXXXXX";
    int fd = mkstemp(name);
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " of the file the walk reads\n";
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    close(fd);
    path = name;
  }
  ~DataFile() { unlink(path.c_str()); }
};

const std::string& dataFile() {
  static DataFile file;
  return file.path;
}

// A line that starts with ~ may fail in silence: its error is caught
// where the kernel catches it by design.
bool failsSilently(const char* line) { return line[0] == '~'; }

std::string tagged(const char* line, char tag) {
  std::string s;
  for (const char* c = line + failsSilently(line); *c != '\0'; ++c) {
    if (*c == '%')
      s += tag;
    else if (*c == '@')
      s += dataFile();
    else
      s += *c;
  }
  return s;
}

int freeObjectKeys() {
  int n = 0;
  for (int32_t k = kFirstObjectKey; k <= kLastObjectKey; ++k) n += propertyStore.objectKeyPool[k];
  return n;
}

int freeProcessSlots() {
  int n = 0;
  for (uint16_t mark : processSlots) n += mark == 0;
  return n;
}

const char* const kKindNames[kFaultKinds] = {"Node", "block", "property entry", "symbol slot", "object key"};

// Where each failure happened: the return addresses of the innermost
// frames, one set for the whole walk.
std::set<std::vector<void*>> failurePoints;
bool failedInLaunchedProcess = false;

void recordFailure(FaultKind) {
  void* frames[12];
  int n = backtrace(frames, 12);
  failurePoints.insert(std::vector<void*>(frames + 1, frames + n));  // not this function
  failedInLaunchedProcess = currentProcess->id != 0;
  if (std::getenv("LOGO_FAULT_TRACE") != nullptr) backtrace_symbols_fd(frames, n, 2);
}

class FaultWalk : public ConsoleTest {
 protected:
  struct Run {
    std::vector<std::string> outputs;  // of each line, prompts taken out
    uint32_t counted = 0;              // allocations of the kind in the armed part
    bool fired = false;
    int keysBefore = 0, keysAfter = 0, slotsBefore = 0, slotsAfter = 0;
  };

  static inline std::vector<size_t> marks;
  static inline size_t armAt = 0, disarmAt = 0;
  static inline FaultKind kind = FAULT_NODE;
  static inline uint32_t nth = 0;
  static inline bool failingOnward = false;
  static inline Run* run = nullptr;

  std::vector<std::string> lines_;
  std::vector<bool> silent_;  // of the armed lines
  size_t programStart_ = 0, measureBefore_ = 0, measureAfter_ = 0, alive_ = 0;

  std::vector<const char*> program() {
    std::vector<const char*> lines(std::begin(kProgram), std::end(kProgram));
    if (std::getenv("LOGO_FAULT_WALK_UCB") != nullptr)
      lines.insert(lines.end(), std::begin(kUcbProgram), std::end(kUcbProgram));
    return lines;
  }

  void buildLines() {
    lines_.clear();
    silent_.clear();
    for (const char* l : program()) lines_.push_back(tagged(l, 'a'));
    for (const char* l : kCleanup) lines_.push_back(tagged(l, 'a'));
    measureBefore_ = lines_.size();
    lines_.push_back(kMeasure);
    programStart_ = lines_.size();
    for (const char* l : program()) {
      silent_.push_back(failsSilently(l));
      lines_.push_back(tagged(l, 'b'));
    }
    alive_ = lines_.size();
    lines_.push_back(kAlive);
    for (const char* l : kCleanup) lines_.push_back(tagged(l, 'b'));
    measureAfter_ = lines_.size();
    lines_.push_back(kMeasure);
  }

  static void watchLine() {
    marks.push_back(sent.size());
    if (nextTyped == armAt) {
      run->keysBefore = freeObjectKeys();
      run->slotsBefore = freeProcessSlots();
      failedInLaunchedProcess = false;
      failNth(kind, nth, failingOnward);
    } else if (nextTyped == disarmAt) {
      run->counted = faultCount(kind);
      run->fired = faultFired();
      failNth(kind, 0);
    }
  }

  // A fresh kernel runs the lines with the nth allocation of the kind in
  // the armed part made to fail (none for 0), alone or with all later ones.
  Run runOnce(FaultKind k, uint32_t n, bool failOnward) {
    ConsoleTest::SetUp();
    Run result;
    marks.clear();
    armAt = programStart_;
    disarmAt = alive_;
    kind = k;
    nth = n;
    failingOnward = failOnward;
    run = &result;
    onRead = watchLine;
    onFault = recordFailure;
    typeLines(lines_);
    onFault = nullptr;
    run = nullptr;
    result.keysAfter = freeObjectKeys();
    result.slotsAfter = freeProcessSlots();
    marks.push_back(sent.size());
    // marks[i] is where the output stood when line i was read; line i's
    // reply runs up to the prompt before line i + 1.
    for (size_t i = 0; i < lines_.size(); ++i) {
      std::string reply = sent.substr(marks[i], marks[i + 1] - marks[i]);
      size_t prompt = reply.rfind("ok\r\n");
      if (prompt != std::string::npos) reply.erase(prompt);
      while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.pop_back();
      result.outputs.push_back(reply);
    }
    return result;
  }

  void walk(bool onward);

  void checkRun(const Run& clean, const Run& failed, FaultKind k, uint32_t n) {
    std::string where = std::string(kKindNames[k]) + " allocation " + std::to_string(n);
    ASSERT_TRUE(failed.fired) << where << " was never reached";
    if (!failedInLaunchedProcess) {
      for (size_t i = programStart_; i < alive_; ++i) {
        if (failed.outputs[i] == clean.outputs[i]) continue;
        if (silent_[i - programStart_]) break;
        EXPECT_NE(failed.outputs[i].find("Out of Space"), std::string::npos)
            << where << ": line \"" << lines_[i] << "\" gave\n"
            << failed.outputs[i] << "instead of\n" << clean.outputs[i];
        break;
      }
    }
    EXPECT_EQ(failed.outputs[alive_], "alive") << where << ": the next line";
    EXPECT_EQ(failed.outputs[measureAfter_], failed.outputs[measureBefore_]) << where << ": freespace after recycle";
    EXPECT_EQ(failed.keysAfter, failed.keysBefore) << where << ": free object keys";
    EXPECT_EQ(failed.slotsAfter, failed.slotsBefore) << where << ": free Process slots";
  }
};

// Walks every kind: each failing allocation in turn, failing alone or
// with every later one of its kind until the next line.
void FaultWalk::walk(bool onward) {
  const char* strideText = std::getenv("LOGO_FAULT_STRIDE");
  uint32_t stride = strideText != nullptr ? static_cast<uint32_t>(std::atoi(strideText)) : 1;
  if (stride == 0) stride = 1;
  buildLines();
  uint32_t walked = 0;
  for (int k = 0; k < kFaultKinds; ++k) {
    FaultKind faultKind = static_cast<FaultKind>(k);
    Run clean = runOnce(faultKind, 0, false);
    if (std::getenv("LOGO_FAULT_SHOW") != nullptr)
      for (size_t i = 0; i < lines_.size(); ++i) std::printf("> %s\n%s", lines_[i].c_str(), clean.outputs[i].c_str());
    ASSERT_EQ(clean.outputs[measureAfter_], clean.outputs[measureBefore_]) << "the clean run leaks";
    ASSERT_EQ(clean.outputs[alive_], "alive");
    ASSERT_GT(clean.counted, 0u) << kKindNames[k] << " allocations in the program";
    // The first few, then every stride-th, and always the last one.
    std::vector<uint32_t> points;
    for (uint32_t n = 1; n <= clean.counted; n = n < 8 ? n + 1 : n + stride) points.push_back(n);
    if (points.back() != clean.counted) points.push_back(clean.counted);
    for (uint32_t n : points) {
      Run failed = runOnce(faultKind, n, onward);
      checkRun(clean, failed, faultKind, n);
      ++walked;
      if (HasFailure()) {
        for (size_t i = programStart_; i < lines_.size(); ++i)
          std::printf("> %s\n%s\n", lines_[i].c_str(), failed.outputs[i].c_str());
        return;
      }
    }
    std::printf("%s allocations: %u in the program\n", kKindNames[k], clean.counted);
  }
  std::printf("%u failing allocations walked; %zu distinct failure points so far (innermost 11 frames)\n", walked,
              failurePoints.size());
}

TEST_F(FaultWalk, EachFailingAllocationIsOutOfSpaceAndCostsNothing) { walk(false); }

// As when a store is exhausted for good: the error's own clean-up and
// every line after it find no room either, until the store has room again.
TEST_F(FaultWalk, AStoreThatStaysExhaustedCostsNothingEither) { walk(true); }

}  // namespace
