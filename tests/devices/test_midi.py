#!/usr/bin/env python3
"""MIDI output into a FIFO that the test reads (LOGOKERNEL_MIDI_OUT): the
queue, written with "dl" at "midibuffer", plays in order, one entry per
clock cycle, and stops where the queue ends."""
import os
import select
import shutil
import tempfile
import time
import unittest

import kernel_stdio
from kernel_stdio import Kernel, knows, wait_until

LONG_AGO = -2147483648  # a due time every tick has passed (signed comparison)
NOTE_ON = 0x403C90      # channel 1, note 60, velocity 64
NOTE_OFF = 0x003C80
NO_DATA = 0x000090      # first data byte 0: takes its turn, sends nothing
PROGRAM = 0x0005C0      # program change to 5: two bytes
ALL_NOTES_OFF = bytes([0xB0, 0x7B, 0x00])
CYCLE = 0.020


class FifoReader:
    def __init__(self, path):
        os.mkfifo(path)
        self.fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)

    def read(self, wanted, timeout=5.0):
        """Reads until `wanted` bytes came; the bytes and the arrival time of the last read."""
        data, arrived = b"", None
        deadline = time.monotonic() + timeout
        while len(data) < wanted:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                break
            chunk = os.read(self.fd, 1024)
            if not chunk:
                time.sleep(0.005)  # no writer (yet or any more): the FIFO reads as ended
                continue
            data, arrived = data + chunk, time.monotonic()
        return data, arrived

    def nothing_within(self, seconds):
        data, _ = self.read(1, timeout=seconds)
        return data == b""

    def close(self):
        os.close(self.fd)


class MidiFifoTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="logo-midi-")
        self.fifo_path = os.path.join(self.folder, "midi")
        self.fifo = FifoReader(self.fifo_path)
        self.kernel = Kernel(kernel_stdio.KERNEL, env=dict(os.environ, LOGOKERNEL_MIDI_OUT=self.fifo_path))
        self.addCleanup(self.cleanUp)
        if not knows(self.kernel, "dl midibuffer 0"):
            self.skipTest('"dl" answers "I don\'t know how to": the native memory primitives are not built')
        self.assertEqual(self.kernel.value("midiopen"), "0")
        self.assertNotEqual(self.kernel.value("mididev"), "0")

    def tearDown(self):
        self.assertEqual(self.kernel.quit(), 0)

    def cleanUp(self):
        self.kernel.close()
        self.fifo.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def write_queue(self, entries, first=0):
        """Writes (time, message) entries from index `first` on with "dl"."""
        commands = []
        for i, (due, message) in enumerate(entries):
            at = 8 * (first + i)
            commands.append(f"dl sum midibuffer {at} {due} dl sum midibuffer {at + 4} {message}")
        self.assertEqual(self.kernel.run(" ".join(commands)), [])

    def idle(self):
        return self.kernel.value("midievent") == "-1"

    def test_the_queue_plays_in_order_one_entry_a_cycle_and_ends_at_a_zero_time(self):
        self.write_queue([(LONG_AGO, NOTE_ON), (LONG_AGO, NO_DATA), (LONG_AGO, PROGRAM),
                          (LONG_AGO, NOTE_OFF), (0, NOTE_ON), (LONG_AGO, NOTE_ON)])
        started = time.monotonic()
        self.assertEqual(self.kernel.run("setmidievent 0"), [])
        data, last = self.fifo.read(8)
        self.assertEqual(data, bytes([0x90, 0x3C, 0x40, 0xC0, 0x05, 0x80, 0x3C, 0x00]))
        # Four entries took four cycles, the skipped one included: at least
        # three cycles lie between the start and the last message.
        self.assertGreaterEqual(last - started, 3 * CYCLE - 0.002)
        self.assertTrue(wait_until(self.idle), "playback did not end at the entry of time 0")
        self.assertTrue(self.fifo.nothing_within(0.2), "an entry after the end was played")

    def test_an_entry_not_yet_due_waits(self):
        self.write_queue([(LONG_AGO, NOTE_ON), (2147483647, NOTE_OFF), (0, 0)])
        self.kernel.run("setmidievent 0")
        self.assertEqual(self.fifo.read(3)[0], bytes([0x90, 0x3C, 0x40]))
        self.assertTrue(self.fifo.nothing_within(0.2))
        self.assertEqual(self.kernel.value("midievent"), "1")

    def test_stopping_sends_all_notes_off_and_idles(self):
        self.write_queue([(2147483647, NOTE_ON), (0, 0)])
        self.kernel.run("setmidievent 0")
        self.assertEqual(self.kernel.value("midievent"), "0")
        self.assertEqual(self.kernel.run("setmidievent -1"), [])
        self.assertEqual(self.fifo.read(3)[0], ALL_NOTES_OFF)
        self.assertEqual(self.kernel.value("midievent"), "-1")

    def test_playback_stops_at_the_end_of_the_queue(self):
        self.write_queue([(LONG_AGO, NOTE_OFF)], first=499)
        self.kernel.run("setmidievent 499")
        self.assertEqual(self.fifo.read(3)[0], bytes([0x80, 0x3C, 0x00]))
        self.assertTrue(wait_until(self.idle), "playback ran past the last entry")

    def test_a_closed_output_sends_nothing(self):
        self.assertEqual(self.kernel.value("midiclose"), "0")
        self.assertNotEqual(self.kernel.value("midiclose"), "0")
        self.kernel.run("setmidievent -1")
        self.assertTrue(self.fifo.nothing_within(0.2))


class MidiOpenTest(unittest.TestCase):
    def test_a_fifo_without_reader_is_a_failed_open(self):
        kernel_stdio.linux_peer("a FIFO that refuses a writer without a reader")
        folder = tempfile.mkdtemp(prefix="logo-midi-")
        path = os.path.join(folder, "midi")
        os.mkfifo(path)
        kernel = Kernel(kernel_stdio.KERNEL, env=dict(os.environ, LOGOKERNEL_MIDI_OUT=path))
        try:
            self.assertNotEqual(kernel.value("midiopen"), "0")
            self.assertEqual(kernel.value("mididev"), "0")
            self.assertEqual(kernel.quit(), 0)
        finally:
            kernel.close()
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_missing_file_is_made(self):
        folder = tempfile.mkdtemp(prefix="logo-midi-")
        path = os.path.join(folder, "played.mid")
        kernel = Kernel(kernel_stdio.KERNEL, env=dict(os.environ, LOGOKERNEL_MIDI_OUT=path))
        try:
            self.assertEqual(kernel.value("midiopen"), "0")
            kernel.run("setmidievent -1")
            self.assertEqual(kernel.quit(), 0)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), ALL_NOTES_OFF)
        finally:
            kernel.close()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    kernel_stdio.main()
