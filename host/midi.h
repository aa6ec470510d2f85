// MIDI output with its timed queue: Logo code writes short messages with
// their due ticks into midiQueue, and the clock thread plays them.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/prims/registry.h"

constexpr int32_t kMidiQueueLength = 500;

// One entry as Logo code writes it through the queue's address: the
// signed tick at or after which it plays (0 ends the queue), then the
// message packed status byte lowest.
struct MidiEvent {
  std::atomic<int32_t> time;
  std::atomic<int32_t> message;
};
static_assert(sizeof(MidiEvent) == 8, "an entry is two 32-bit words");
static_assert(std::atomic<int32_t>::is_always_lock_free, "entries are plain words in memory");

extern MidiEvent midiQueue[kMidiQueueLength];
// Index of the next entry to play, -1 while playback is idle.
extern std::atomic<int32_t> midiPos;

// Rows of "midiopen", "midiclose", "setmidievent", "midievent",
// "midibuffer" and "mididev".
extern const PrimitiveTable midiPrimitives;

// Idle playback, an empty queue, no output; gives the clock thread the
// routine that plays the queue.
void resetMidi();
// That routine: run by the clock thread after each tick with the tick,
// it plays the entry at midiPos if it is due; true while it has work.
bool playDueMidiEvent(int32_t now);
