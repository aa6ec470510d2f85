// MIDI output on Windows: the MIDI mapper through the multimedia calls,
// or raw MIDI bytes appended to the file named by LOGOKERNEL_MIDI_OUT when
// it is set (which lets tests check what was played).
#include "host/platform/midi_out.h"

#include <windows.h>
#include <mmsystem.h>

#include <mutex>

#include "host/platform/midi_outputs.h"

namespace {

// An open slot holds either a file or a device, and the defaults of both mean there is nothing to
// close.
struct MidiOutput {
  int32_t handle = 0;  // 0: the slot is free
  HANDLE file = INVALID_HANDLE_VALUE;
  HMIDIOUT device = nullptr;
  uint8_t runningStatus = 0;
};

MidiOutputTable<MidiOutput> outputs;

uint32_t openRawOutput(const char* path, MidiOutput* out) {
  // Append access puts each write at the file's end, and OPEN_ALWAYS creates a missing file but
  // keeps the contents of an existing one.
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  out->file = file;
  return 0;
}

uint32_t openMapper(MidiOutput* out) {
  HMIDIOUT device = nullptr;
  MMRESULT rc = midiOutOpen(&device, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
  if (rc != MMSYSERR_NOERROR) return rc;
  out->device = device;
  return 0;
}

// The reset zeroes the handle, which frees the slot, and the running status, so the slot's next
// output does not inherit it.
void closeOutput(MidiOutput* out) {
  if (out->file != INVALID_HANDLE_VALUE) CloseHandle(out->file);
  if (out->device != nullptr) midiOutClose(out->device);
  *out = MidiOutput{};
}

bool environmentText(const char* name, char* buffer, DWORD size) {
  DWORD n = GetEnvironmentVariableA(name, buffer, size);
  // The call gives 0 for an unset variable and the needed size when the buffer is too small: with
  // 260 bytes, a 259-character path fits, while a 260-character one gives 261 and the mapper is
  // opened.
  return n > 0 && n < size;
}

}  // namespace

uint32_t openMidiOutput(int32_t* handle) {
  return outputs.open(handle, MMSYSERR_ALLOCATED, [](MidiOutput* out) {
    char path[MAX_PATH];
    return environmentText("LOGOKERNEL_MIDI_OUT", path, sizeof path) ? openRawOutput(path, out) : openMapper(out);
  });
}

uint32_t closeMidiOutput(int32_t handle) { return outputs.close(handle, MMSYSERR_INVALHANDLE, closeOutput); }

void sendMidiShort(int32_t handle, uint32_t message) {
  std::lock_guard<std::mutex> lock(outputs.mutex);
  MidiOutput* out = outputs.find(handle);
  if (out == nullptr) return;
  if (out->device != nullptr) {
    midiOutShortMsg(out->device, message);
    return;
  }
  unsigned char bytes[3];
  // After 0x403C90 (bytes 90 3C 40), a message 0x403E has no status byte and goes out as 90 3E 40.
  int length = midiMessageBytes(out->runningStatus, message, bytes);
  DWORD written = 0;
  if (length > 0) WriteFile(out->file, bytes, static_cast<DWORD>(length), &written, nullptr);
}
