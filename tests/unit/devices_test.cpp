// The MIDI queue's playing rules, driven tick by tick without the clock
// thread, into a file named by LOGOKERNEL_MIDI_OUT; and the packing of
// mouse samples.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/midi.h"
#include "host/mouse.h"
#include "kernel/eval/process.h"
#include "kernel/prims/registry.h"
#include "kernel/raise.h"
#include "tests/unit/test_kernel.h"

namespace fs = std::filesystem;

namespace {

// The first byte to send sits in the low byte: 0x403C90 goes out as 90 3C 40, the status and then
// its two data bytes.
constexpr int32_t kNoteOn = 0x403C90;
constexpr int32_t kNoteOff = 0x003C80;
constexpr int32_t kNoData = 0x000090;

// Runs the MIDI primitive with the number inputs pushed in order; the
// ErrorCode it raised, or -1.
int callMidi(const char* name, std::vector<double> inputs = {}) {
  // The last number pushed ends up on top of the stack, where the handler finds its last input.
  for (double d : inputs) {
    Value v = number(d);
    pushValue(&v);
  }
  // Only a matching row ends the walk, so name must be spelled exactly as in the table.
  const PrimitiveRow* row = midiPrimitives.rows;
  while (std::string(row->name) != name) ++row;
  try {
    row->handler();
  } catch (const LogoError& e) {
    return e.code;
  }
  return -1;
}

class MidiQueueTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The process id in the name keeps test programs that run side by side out of each other's
    // file.
    path = fs::temp_directory_path() / ("logo-midi-test-" + std::to_string(getpid()));
    fs::remove(path);
    // The variable has to be set before midiopen runs, since that call opens the output it names.
    setenv("LOGOKERNEL_MIDI_OUT", path.c_str(), 1);
    ASSERT_EQ(callMidi("midiopen"), -1);
    ASSERT_EQ(numberOf(reg_result), 0);
  }
  void TearDown() override {
    resetMidi();
    unsetenv("LOGOKERNEL_MIDI_OUT");
    fs::remove(path);
  }
  void entry(int32_t index, int32_t time, int32_t message) {
    midiQueue[index].time.store(time);
    midiQueue[index].message.store(message);
  }
  // The ticks, one cycle each, and what was written.
  std::string play(std::vector<int32_t> ticks) {
    // The file is read from its start each time, so the result is everything written since SetUp,
    // not just what these ticks added. An empty tick list only reads.
    for (int32_t now : ticks) playDueMidiEvent(now);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path path;
};

TEST_F(MidiQueueTest, OneDueEntryACycleSkippingEntriesWithoutData) {
  entry(0, 100, kNoteOn);
  entry(1, 100, kNoData);
  entry(2, 100, kNoteOff);
  // Time 0 after the starting entry marks the end, so this note on is not sent.
  entry(3, 0, kNoteOn);
  ASSERT_EQ(callMidi("setmidievent", {0}), -1);
  EXPECT_TRUE(playDueMidiEvent(99));  // playing, though nothing is due yet
  EXPECT_EQ(play({99}), "");
  EXPECT_EQ(midiPos.load(), 0);
  EXPECT_EQ(play({100}), "\x90\x3C\x40");
  // Entry 1 uses up this cycle without writing: the text stays the same while the position moves
  // on to 2.
  EXPECT_EQ(play({100}), "\x90\x3C\x40");
  EXPECT_EQ(midiPos.load(), 2);
  // The explicit length 6 is needed because the last byte is zero, which would end a plain C
  // string.
  EXPECT_EQ(play({100, 100, 100}), std::string("\x90\x3C\x40\x80\x3C\x00", 6));
  EXPECT_EQ(midiPos.load(), -1);
  // Idle, the routine asks the clock for no more cycles.
  EXPECT_FALSE(playDueMidiEvent(100));
}

TEST_F(MidiQueueTest, TheFirstEntryPlaysEvenAtTimeZero) {
  entry(5, 0, kNoteOn);
  ASSERT_EQ(callMidi("setmidievent", {5}), -1);
  EXPECT_EQ(play({1}), "\x90\x3C\x40");
  EXPECT_EQ(midiPos.load(), -1);
}

TEST_F(MidiQueueTest, DueTimesCompareSigned) {
  entry(0, INT_MIN, kNoteOn);
  // A negative time is an ordinary due time and no end mark: -5 waits through ticks -10 and -6 and
  // plays at -5.
  entry(1, -5, kNoteOff);
  ASSERT_EQ(callMidi("setmidievent", {0}), -1);
  EXPECT_EQ(play({-10}), "\x90\x3C\x40");
  EXPECT_EQ(play({-10, -6}), "\x90\x3C\x40");
  EXPECT_EQ(play({-5}).size(), 6u);
}

TEST_F(MidiQueueTest, PlayingStopsAtTheEndOfTheQueue) {
  for (int32_t i = 0; i < kMidiQueueLength; ++i) entry(i, 1, kNoteOff);
  // Entries 498 and 499 give three bytes each, six in all; the third tick finds nothing left to
  // play.
  ASSERT_EQ(callMidi("setmidievent", {498}), -1);
  EXPECT_EQ(play({1, 1, 1}).size(), 6u);
  EXPECT_EQ(midiPos.load(), -1);
}

TEST_F(MidiQueueTest, IndexesOutsideTheQueueAreRefused) {
  // -1 is missing here because it is the accepted request to stop; 1e10 does not even fit an
  // int32_t.
  for (double index : {-2.0, 500.0, 1e10}) {
    EXPECT_EQ(callMidi("setmidievent", {index}), ERR_DOES_NOT_LIKE_RESULT) << index;
    EXPECT_EQ(midiPos.load(), -1) << index;
  }
  EXPECT_EQ(callMidi("setmidievent", {499}), -1);
  EXPECT_EQ(midiPos.load(), 499);
}

TEST_F(MidiQueueTest, StoppingSendsAllNotesOff) {
  entry(0, 1000, kNoteOn);
  ASSERT_EQ(callMidi("setmidievent", {0}), -1);
  ASSERT_EQ(callMidi("setmidievent", {-1}), -1);
  // Tick 2000 is past the entry's time of 1000, so the missing note on shows that stopping dropped
  // it.
  EXPECT_EQ(play({2000}), std::string("\xB0\x7B\x00", 3));
  EXPECT_EQ(midiPos.load(), -1);
}

TEST_F(MidiQueueTest, MessagesGoOutWithTheirOwnLengthAndRunningStatus) {
  // A note on, another one in its running status (two data bytes where
  // the status belongs), a program change of two bytes, a pitch bend.
  entry(0, 1, kNoteOn);
  // The low byte 0x40 is under 0x80 and so no status; the output repeats the 0x90 of the entry
  // before it.
  entry(1, 1, 0x4040);
  entry(2, 1, 0x05C0);
  entry(3, 1, 0x4001E0);
  ASSERT_EQ(callMidi("setmidievent", {0}), -1);
  EXPECT_EQ(play({1, 1, 1, 1}), std::string("\x90\x3C\x40\x90\x40\x40\xC0\x05\xE0\x01\x40", 11));
}

TEST_F(MidiQueueTest, AClosedOutputSendsNothingAndKeepsItsHandle) {
  ASSERT_EQ(callMidi("mididev"), -1);
  double handle = numberOf(reg_result);
  EXPECT_NE(handle, 0);
  ASSERT_EQ(callMidi("midiclose"), -1);
  EXPECT_EQ(numberOf(reg_result), 0);
  ASSERT_EQ(callMidi("midiclose"), -1);
  // Closing an output that is already closed reports a nonzero result, where the first close gave
  // 0.
  EXPECT_NE(numberOf(reg_result), 0);
  callMidi("mididev");
  EXPECT_EQ(numberOf(reg_result), handle);
  callMidi("setmidievent", {-1});
  EXPECT_EQ(play({}), "");
}

// Only the low 16 bits of x count: x = -1 gives 65535 and x = 65543 gives 7. With y = -2 and x = 5
// the sample is -131072 + 5 = -131067.
TEST(MouseSample, YAboveTheLow16BitsOfX) {
  struct Case { int32_t x, y, sample; } cases[] = {
      {100, 200, 200 * 65536 + 100}, {-1, 200, 200 * 65536 + 65535}, {0, 0, 0},
      {65536 + 7, 1, 65536 + 7}, {-1, -1, -1}, {5, -2, -2 * 65536 + 5},
  };
  for (const Case& c : cases) EXPECT_EQ(mouseSample(c.x, c.y), c.sample) << c.x << "," << c.y;
}

}  // namespace
