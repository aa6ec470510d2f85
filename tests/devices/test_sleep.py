#!/usr/bin/env python3
""""sleep" stops the whole kernel, but an interrupt (SIGINT, what Ctrl-C
sends) cuts it short like any running command."""
import os
import signal
import time
import unittest

import kernel_stdio
from kernel_stdio import Kernel


class SleepTest(unittest.TestCase):
    def test_an_interrupt_ends_a_long_sleep(self):
        kernel = Kernel(kernel_stdio.KERNEL)
        self.addCleanup(kernel.close)
        kernel.proc.stdin.write(b'sleep 100000 sendl "after\n')
        kernel.proc.stdin.flush()
        time.sleep(0.3)
        os.kill(kernel.proc.pid, signal.SIGINT)
        self.assertEqual(kernel.reply(), ["Stopped."])
        self.assertEqual(kernel.value('"next'), "next")
        self.assertEqual(kernel.quit(), 0)


if __name__ == "__main__":
    kernel_stdio.main()
