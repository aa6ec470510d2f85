// MIDI output on Linux: the ALSA sequencer, or raw bytes into a file or
// FIFO. Outputs live behind small handles of this file's own, so that a
// closed handle sends nothing (a reused descriptor never gets MIDI bytes).
// The clock thread sends while the evaluator opens and closes: one mutex
// guards the table, held only for a table walk and one send.
#include "host/platform/midi_out.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "host/platform/midi_outputs.h"

namespace {

struct MidiOutput {
  int32_t handle = 0;     // 0: the slot is free
  int fd = -1;            // raw bytes into a file, or -1
  snd_seq_t* seq = nullptr;
  int port = -1;
  snd_midi_event_t* encoder = nullptr;
  uint8_t runningStatus = 0;
};

MidiOutputTable<MidiOutput> outputs;

// A FIFO with no reader yet refuses at once instead of blocking the
// kernel; writes never wait either, so a stalled reader cannot stop the
// clock thread's tick (the pipe holds far more than one queue).
uint32_t openRawOutput(const char* path, MidiOutput* out) {
  int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_APPEND);
  if (fd < 0 && errno == ENOENT) fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_CREAT, 0644);
  if (fd < 0) return static_cast<uint32_t>(errno);
  out->fd = fd;
  return 0;
}

uint32_t alsaError(int code) { return static_cast<uint32_t>(code < 0 ? -code : code); }

// The library's own messages would go to standard error; the kernel
// reports through "midiopen"'s result code instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// A sequencer client named after the kernel, with one port that others
// may read from and subscribe to.
uint32_t openSequencerOutput(MidiOutput* out) {
  snd_lib_error_set_handler(quietAlsa);
  snd_seq_t* seq = nullptr;
  int rc = snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0);
  // The configuration tree read for the open is not needed afterwards.
  snd_config_update_free_global();
  if (rc < 0) return alsaError(rc);
  snd_seq_set_client_name(seq, "logokernel");
  int port = snd_seq_create_simple_port(seq, "logokernel MIDI out",
                                        SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  snd_midi_event_t* encoder = nullptr;
  if (port < 0 || (rc = snd_midi_event_new(16, &encoder)) < 0) {
    snd_seq_close(seq);
    return alsaError(port < 0 ? port : rc);
  }
  out->seq = seq;
  out->port = port;
  out->encoder = encoder;
  return 0;
}

void closeOutput(MidiOutput* out) {
  if (out->fd >= 0) close(out->fd);
  if (out->encoder != nullptr) snd_midi_event_free(out->encoder);
  if (out->seq != nullptr) snd_seq_close(out->seq);
  *out = MidiOutput{};
}

void sendToSequencer(MidiOutput* out, const unsigned char* bytes, long length) {
  snd_seq_event_t ev;
  snd_seq_ev_clear(&ev);
  snd_midi_event_reset_encode(out->encoder);
  if (snd_midi_event_encode(out->encoder, bytes, length, &ev) <= 0 || ev.type == SND_SEQ_EVENT_NONE) return;
  snd_seq_ev_set_source(&ev, out->port);
  snd_seq_ev_set_subs(&ev);
  snd_seq_ev_set_direct(&ev);
  snd_seq_event_output_direct(out->seq, &ev);
}

}  // namespace

uint32_t openMidiOutput(int32_t* handle) {
  return outputs.open(handle, EMFILE, [](MidiOutput* out) {
    const char* path = std::getenv("LOGOKERNEL_MIDI_OUT");
    return path != nullptr && *path != '\0' ? openRawOutput(path, out) : openSequencerOutput(out);
  });
}

uint32_t closeMidiOutput(int32_t handle) { return outputs.close(handle, EBADF, closeOutput); }

void sendMidiShort(int32_t handle, uint32_t message) {
  std::lock_guard<std::mutex> lock(outputs.mutex);
  MidiOutput* out = outputs.find(handle);
  if (out == nullptr) return;
  unsigned char bytes[3];
  int length = midiMessageBytes(out->runningStatus, message, bytes);
  if (length <= 0) return;
  if (out->fd >= 0)
    (void)!write(out->fd, bytes, static_cast<size_t>(length));
  else
    sendToSequencer(out, bytes, length);
}
