// Short MIDI messages as raw bytes: their lengths by status byte and the
// running status.
#include "host/platform/midi_outputs.h"

namespace {

// The length of a message by its status byte.
int messageLength(uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xC0 || (status >= 0xE0 && status < 0xF0)) return 3;
  if (status < 0xE0) return 2;
  if (status == 0xF1 || status == 0xF3) return 2;
  if (status == 0xF2) return 3;
  return 1;
}

}  // namespace

int midiMessageBytes(uint8_t& runningStatus, uint32_t message, unsigned char bytes[3]) {
  auto status = static_cast<uint8_t>(message);
  if (status < 0x80) {
    if (runningStatus == 0) return 0;
    message = message << 8 | runningStatus;
    status = runningStatus;
  }
  if (status < 0xF0) runningStatus = status;
  for (int i = 0; i < 3; ++i) bytes[i] = static_cast<unsigned char>(message >> (8 * i));
  return messageLength(status);
}
