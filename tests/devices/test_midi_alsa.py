#!/usr/bin/env python3
"""MIDI output through the ALSA sequencer: aseqdump, connected to the
kernel's output port, receives what the kernel plays. Needs a sequencer
(/dev/snd/seq: the snd-seq module, snd-seq-dummy for a machine without
sound hardware) and aseqdump (alsa-utils)."""
import os
import re
import select
import shutil
import subprocess
import sys
import time
import unittest

import kernel_stdio
from kernel_stdio import Kernel, knows

PORT_NAME = "logokernel MIDI out"


def kernel_port():
    listing = subprocess.run(["aseqdump", "-l"], capture_output=True, text=True, timeout=10).stdout
    for line in listing.splitlines():
        if PORT_NAME in line:
            return line.split()[0]
    return None


class Dump:
    """aseqdump subscribed to the port; its lines as they come."""

    def __init__(self, port):
        self.proc = subprocess.Popen(["aseqdump", "-p", port], stdout=subprocess.PIPE, text=True)
        self.lines = []
        self.wait_for("Waiting for data")

    def wait_for(self, pattern, timeout=5.0):
        deadline = time.monotonic() + timeout
        while not any(re.search(pattern, line) for line in self.lines):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                return False
            line = self.proc.stdout.readline()
            if not line:
                return False
            self.lines.append(line)
        return True

    def close(self):
        self.proc.terminate()
        self.proc.wait()
        self.proc.stdout.close()


class MidiSequencerTest(unittest.TestCase):
    def setUp(self):
        env = {k: v for k, v in os.environ.items() if k != "LOGOKERNEL_MIDI_OUT"}
        self.kernel = Kernel(kernel_stdio.KERNEL, env=env)
        self.addCleanup(self.kernel.close)
        self.assertEqual(self.kernel.value("midiopen"), "0")
        port = kernel_port()
        self.assertIsNotNone(port, f"no sequencer port named {PORT_NAME!r}")
        self.dump = Dump(port)
        self.addCleanup(self.dump.close)

    def tearDown(self):
        self.assertEqual(self.kernel.quit(), 0)

    def test_stopping_reaches_a_connected_reader_as_all_notes_off(self):
        self.kernel.run("setmidievent -1")
        self.assertTrue(self.dump.wait_for(r"Control change\s+0, controller 123, value 0"), self.dump.lines)

    def test_the_queue_plays_notes_to_a_connected_reader(self):
        if not knows(self.kernel, "dl midibuffer 0"):
            self.skipTest('"dl" answers "I don\'t know how to": the native memory primitives are not built')
        self.kernel.run("dl midibuffer -2147483648 dl sum midibuffer 4 4209808 "
                        "dl sum midibuffer 8 -2147483648 dl sum midibuffer 12 15488 "
                        "dl sum midibuffer 16 0 setmidievent 0")
        self.assertTrue(self.dump.wait_for(r"Note on\s+0, note 60, velocity 64"), self.dump.lines)
        self.assertTrue(self.dump.wait_for(r"Note off\s+0, note 60"), self.dump.lines)


def why_not_here():
    if shutil.which("aseqdump") is None:
        return "aseqdump is not installed (alsa-utils; run scripts/install-deps)"
    if not os.path.exists("/dev/snd/seq"):
        return ("no ALSA sequencer on this machine (/dev/snd/seq is missing: load snd-seq, "
                "or snd-seq-dummy where there is no sound hardware)")
    return None


if __name__ == "__main__":
    kernel_stdio.KERNEL = sys.argv[1]
    reason = why_not_here()
    if kernel_stdio.windows_kernel():
        reason = "a Linux-only peer: the ALSA sequencer; a Windows build plays through the MIDI mapper"
    if reason:
        print("skipped:", reason)
        sys.exit(kernel_stdio.SKIPPED)
    kernel_stdio.main()
