// What the MIDI output forms share: the small handles of their open
// outputs, and the bytes of a short message for outputs that take raw
// bytes.
#pragma once

#include <cstdint>
#include <mutex>

// Open outputs behind handles of the kernel's own (never 0), so that a
// closed handle sends nothing. Output is a record with an int32_t handle,
// 0 while its slot is free. The clock thread sends while the evaluator
// opens and closes: the mutex guards the table, held only for a table
// walk and one send.
template <typename Output>
struct MidiOutputTable {
  static constexpr int kSlots = 8;
  Output slots[kSlots];
  int32_t lastHandle = 0;
  std::mutex mutex;

  // Opens an output into a free slot with openInto(Output*), which gives
  // 0 or the system's error code; noSlot when all slots are taken.
  template <typename OpenInto>
  uint32_t open(int32_t* handle, uint32_t noSlot, OpenInto openInto) {
    std::lock_guard<std::mutex> lock(mutex);
    Output* out = freeSlot();
    if (out == nullptr) return noSlot;
    uint32_t code = openInto(out);
    if (code == 0) *handle = claim(out);
    return code;
  }
  // Closes the output with closeOutput(Output*), which frees its slot;
  // notOpen for a handle of no open output.
  template <typename CloseOutput>
  uint32_t close(int32_t handle, uint32_t notOpen, CloseOutput closeOutput) {
    std::lock_guard<std::mutex> lock(mutex);
    Output* out = find(handle);
    if (out == nullptr) return notOpen;
    closeOutput(out);
    return 0;
  }

  Output* freeSlot() {
    for (Output& out : slots)
      if (out.handle == 0) return &out;
    return nullptr;
  }
  Output* find(int32_t handle) {
    if (handle == 0) return nullptr;
    for (Output& out : slots)
      if (out.handle == handle) return &out;
    return nullptr;
  }
  // Gives the opened output of the slot its handle.
  int32_t claim(Output* out) {
    if (++lastHandle <= 0) lastHandle = 1;
    out->handle = lastHandle;
    return lastHandle;
  }
};

// The message's bytes, status first, and their count (0: nothing to
// send). A data byte in the status place continues the running status
// kept in runningStatus, as short messages allow: the status is written
// out again, so every message stands on its own.
int midiMessageBytes(uint8_t& runningStatus, uint32_t message, unsigned char bytes[3]);
