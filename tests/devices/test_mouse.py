#!/usr/bin/env python3
"""The mouse trap under Xvfb, the pointer moved with xdotool, and without
any display at all."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import kernel_stdio
from kernel_stdio import Kernel, wait_until

WIDTH, HEIGHT = 640, 480


def sample(x, y):
    """What "mousetrappos" prints for the position."""
    value = (y << 16) | (x & 0xFFFF)
    return str(value - (1 << 32) if value >= 1 << 31 else value)


class Xvfb:
    """A display of its own; -noreset keeps the pointer where xdotool put it
    when xdotool disconnects."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                                      "-screen", "0", f"{WIDTH}x{HEIGHT}x24"],
                                     pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            self.proc.kill()
            raise unittest.SkipTest("Xvfb did not start")
        self.display = ":" + number

    def move(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=self.display))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


def drain(kernel):
    """Stops trapping and reads every unread sample."""
    kernel.run('mousetrap "false')
    return kernel.run("repeat 300 [if not mousetrappos? [sendl mousetrappos]]")


class DisplayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        kernel_stdio.linux_peer("an X11 display; a Windows build reads the system's cursor")
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                raise unittest.SkipTest(f"{tool} is not installed (run scripts/install-deps)")
        cls.x = Xvfb()

    @classmethod
    def tearDownClass(cls):
        cls.x.stop()

    def setUp(self):
        self.kernel = Kernel(kernel_stdio.KERNEL, env=dict(os.environ, DISPLAY=self.x.display))
        self.addCleanup(self.kernel.close)

    def trapped_at(self, x, y):
        """Moves the pointer, traps until a sample is there, gives the newest one."""
        self.x.move(x, y)
        self.assertEqual(self.kernel.run('mousetrap "true sendl mousetrappos?'), ["true"])
        self.assertTrue(wait_until(lambda: self.kernel.value("mousetrappos?") == "false"))
        return drain(self.kernel)[-1]

    def test_samples_are_y_times_65536_plus_x(self):
        for x, y in [(100, 200), (0, 0), (WIDTH - 1, HEIGHT - 1)]:
            self.assertEqual(self.trapped_at(x, y), sample(x, y), (x, y))
        self.assertEqual(self.kernel.quit(), 0)

    def test_samples_come_in_the_order_taken(self):
        self.x.move(10, 20)
        self.kernel.run('mousetrap "true')
        self.assertTrue(wait_until(lambda: self.kernel.value("mousetrappos?") == "false"))
        self.x.move(30, 40)
        time.sleep(0.2)
        samples = drain(self.kernel)
        first, last = sample(10, 20), sample(30, 40)
        self.assertEqual(samples[0], first)
        self.assertEqual(samples[-1], last)
        switch = samples.index(last)
        self.assertEqual(set(samples[:switch]), {first})
        self.assertEqual(set(samples[switch:]), {last})
        self.assertEqual(self.kernel.quit(), 0)


class LostDisplayTest(unittest.TestCase):
    def test_a_display_that_goes_away_ends_nothing(self):
        kernel_stdio.linux_peer("an X11 display; a Windows build reads the system's cursor")
        if shutil.which("Xvfb") is None:
            self.skipTest("Xvfb is not installed (run scripts/install-deps)")
        x = Xvfb()
        kernel = Kernel(kernel_stdio.KERNEL, env=dict(os.environ, DISPLAY=x.display))
        self.addCleanup(kernel.close)
        kernel.run('mousetrap "true wait 1')
        x.stop()
        kernel.run("wait 3")
        self.assertEqual(kernel.value("sum 1 2"), "3")
        self.assertEqual(drain(kernel)[-1], "0")
        self.assertEqual(kernel.quit(), 0)


class NoDisplayTest(unittest.TestCase):
    def setUp(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        self.kernel = Kernel(kernel_stdio.KERNEL, env=env)
        self.addCleanup(self.kernel.close)

    def test_without_a_display_the_trap_reads_zeros(self):
        self.assertEqual(self.kernel.value("mousetrappos?"), "true")
        self.kernel.run('mousetrap "true wait 2')
        samples = drain(self.kernel)
        self.assertTrue(samples)
        self.assertEqual(set(samples), {"0"})
        self.assertEqual(self.kernel.quit(), 0)

    def test_a_full_ring_keeps_255_samples_unread(self):
        # 256 cycles of 20 ms fill the ring; then the newest sample keeps
        # replacing the last one.
        self.kernel.run('mousetrap "true wait 70')
        self.assertEqual(len(drain(self.kernel)), 255)
        self.assertEqual(self.kernel.value("mousetrappos?"), "true")
        self.assertEqual(self.kernel.quit(), 0)


if __name__ == "__main__":
    kernel_stdio.main()
