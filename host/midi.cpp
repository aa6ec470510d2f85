// The MIDI primitives and the playing of the queue. The queue, midiPos and
// midiOut are shared with the clock thread, which plays at most one due
// entry per cycle; every shared word is an atomic read and written whole.
#include "host/midi.h"

#include <iterator>

#include "host/clock.h"
#include "host/platform/midi_out.h"
#include "host/platform/thread_priority.h"
#include "kernel/prims/getters.h"

alignas(8) MidiEvent midiQueue[kMidiQueueLength];
std::atomic<int32_t> midiPos{-1};

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
// Control change on channel 1, controller 123 (all notes off), value 0.
constexpr uint32_t kAllNotesOff = 0x7BB0;

std::atomic<int32_t> midiOut{0};
// The clock thread's own: whether it runs raised, for playing on time.
bool clockRaised = false;

int32_t entryTime(int32_t index) { return midiQueue[index].time.load(kRelaxed); }

// The index after pos, or -1 when the queue ends there: at an entry of
// time 0, or at the end of the 500 entries.
int32_t followingIndex(int32_t pos) {
  int32_t next = pos + 1;
  return next >= kMidiQueueLength || entryTime(next) == 0 ? -1 : next;
}

}  // namespace

// The advance is a compare and swap: when "setmidievent" has moved the
// index meanwhile, its word wins and this cycle plays nothing.
bool playDueMidiEvent(int32_t now) {
  int32_t pos = midiPos.load(kRelaxed);
  bool playing = pos >= 0;
  if (playing != clockRaised) {
    setThreadRaised(playing);
    clockRaised = playing;
  }
  if (!playing || pos >= kMidiQueueLength || entryTime(pos) > now) return playing;
  auto message = static_cast<uint32_t>(midiQueue[pos].message.load(kRelaxed));
  if (!midiPos.compare_exchange_strong(pos, followingIndex(pos), kRelaxed)) return true;
  // An entry without a first data byte only takes its turn.
  if ((message & 0xFF00) != 0) sendMidiShort(midiOut.load(kRelaxed), message);
  // One more cycle after the end puts the thread's priority back.
  return true;
}

namespace {

// "midiopen": the result code, 0 for success.
void primMidiopen() {
  int32_t handle = 0;
  uint32_t code = openMidiOutput(&handle);
  if (code == 0) midiOut.store(handle, kRelaxed);
  setNumber(code, &reg_result);
}

// "midiclose": midiOut keeps its value; the closed handle sends nothing.
void primMidiclose() { setNumber(closeMidiOutput(midiOut.load(kRelaxed)), &reg_result); }

// "setmidievent" index: -1 stops with all notes off; an index of the
// queue starts playing there; any other index is refused.
void primSetmidievent() {
  int32_t index = popInteger();
  if (index < -1 || index >= kMidiQueueLength) rejectInput(&reg_result);
  midiPos.store(index, kRelaxed);
  if (index == -1)
    sendMidiShort(midiOut.load(kRelaxed), kAllNotesOff);
  else
    wakeClock();
  setValue(T_NOTHING, 0, 0, &reg_result);
}

// "midievent"
void primMidievent() { setNumber(midiPos.load(kRelaxed), &reg_result); }

// "midibuffer": the queue's address, for the memory primitives.
void primMidibuffer() { setNumber(static_cast<double>(reinterpret_cast<uintptr_t>(midiQueue)), &reg_result); }

// "mididev"
void primMididev() { setNumber(midiOut.load(kRelaxed), &reg_result); }

const PrimitiveRow kRows[] = {
    {"midiopen", 0, PK_ORDINARY, primMidiopen, nullptr, 0},
    {"midiclose", 0, PK_ORDINARY, primMidiclose, nullptr, 0},
    {"setmidievent", 1, PK_ORDINARY, primSetmidievent, nullptr, 0},
    {"midievent", 0, PK_ORDINARY, primMidievent, nullptr, 0},
    {"midibuffer", 0, PK_ORDINARY, primMidibuffer, nullptr, 0},
    {"mididev", 0, PK_ORDINARY, primMididev, nullptr, 0},
};

}  // namespace

const PrimitiveTable midiPrimitives{kRows, static_cast<int32_t>(std::size(kRows))};

void resetMidi() {
  midiPos.store(-1, kRelaxed);
  int32_t old = midiOut.exchange(0, kRelaxed);
  if (old != 0) closeMidiOutput(old);
  for (MidiEvent& e : midiQueue) {
    e.time.store(0, kRelaxed);
    e.message.store(0, kRelaxed);
  }
  setClockCycleRoutine(playDueMidiEvent);
}
