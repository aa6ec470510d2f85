// MIDI output: an ALSA sequencer client with one output port that
// synthesizers and other programs connect to, or raw MIDI bytes written
// to the file, device or FIFO named by LOGOKERNEL_MIDI_OUT when it is set.
#pragma once

#include <cstdint>

// Opens an output; 0 and a handle (never 0) on success, otherwise the
// system's error number and no handle.
uint32_t openMidiOutput(int32_t* handle);
// Closes the output; 0, or an error number for a handle that is not open.
uint32_t closeMidiOutput(int32_t handle);
// Sends a short message packed status byte first from the low end (status
// in bits 0-7, data bytes in 8-15 and 16-23). A handle that is not open
// (0 included) sends nothing. Safe to call from any thread.
void sendMidiShort(int32_t handle, uint32_t message);
