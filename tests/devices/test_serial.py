#!/usr/bin/env python3
"""The serial port against a pseudo-terminal pair made here: the kernel
opens the terminal side as its device, the test reads and writes the
other side and looks at the line's settings from there. A Windows build
under wine opens the terminal side as the COM port that wine's device
folder maps to it."""
import fcntl
import os
import select
import termios
import time
import unittest

import kernel_stdio
from kernel_stdio import Kernel, wait_until


def waiting_bytes(fd):
    """Bytes received on the terminal side and not yet read."""
    return int.from_bytes(fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"), "little")


def read_available(fd, wanted, timeout=5.0):
    data = b""
    deadline = time.monotonic() + timeout
    while len(data) < wanted and select.select([fd], [], [], max(0, deadline - time.monotonic()))[0]:
        data += os.read(fd, 1024)
    return data


def open_descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def com_port(terminal):
    """The COM port under which wine opens the terminal, a link in the
    prefix's device folder, in the device namespace's form that every port
    number takes (COM10 and above need it)."""
    folder = os.path.join(os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine")), "dosdevices")
    link = os.path.join(folder, "com%d" % (200 + os.getpid() % 50))
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(terminal, link)
    return "\\\\.\\" + os.path.basename(link).upper()


class SerialTest(unittest.TestCase):
    def setUp(self):
        self.master, self.slave = os.openpty()
        self.device = os.ttyname(self.slave)
        if kernel_stdio.windows_kernel():
            self.device = com_port(self.device)
        self.kernel = Kernel(kernel_stdio.KERNEL)

    def tearDown(self):
        self.assertEqual(self.kernel.quit(), 0)
        self.kernel.close()
        os.close(self.master)
        os.close(self.slave)

    def open_port(self, baud=9600):
        self.assertEqual(self.kernel.run(f'.serialinit "{self.device} {baud}'), [])

    def send_from_peer(self, data):
        os.write(self.master, data)
        self.assertTrue(wait_until(lambda: waiting_bytes(self.slave) >= len(data)),
                        "the bytes never reached the terminal side")

    def test_sent_bytes_arrive_in_order_as_their_low_eight_bits(self):
        self.open_port()
        self.assertEqual(self.kernel.run(".send 65 .send 66 .send 321 .send 0 .send 255"), [])
        self.assertEqual(read_available(self.master, 5), b"AB\x41\x00\xff")

    def test_received_bytes_come_back_in_order_then_minus_one(self):
        self.open_port()
        self.assertEqual(self.kernel.value(".recc"), "-1")
        self.send_from_peer(b"\x41\x42\x00\xff")
        self.assertEqual([self.kernel.value(".recc") for _ in range(5)], ["65", "66", "0", "255", "-1"])

    def test_clearcom_discards_what_was_received(self):
        self.open_port()
        self.send_from_peer(b"x" * 300)
        self.assertEqual(self.kernel.run(".clearcom"), [])
        self.assertEqual(self.kernel.value(".recc"), "-1")

    def test_the_line_is_raw_eight_bits_at_the_given_speed(self):
        self.open_port(19200)
        iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(self.master)
        self.assertEqual((ispeed, ospeed), (termios.B19200, termios.B19200))
        self.assertEqual(cflag & (termios.CSIZE | termios.PARENB | termios.CSTOPB | termios.CRTSCTS), termios.CS8)
        self.assertEqual(iflag & (termios.IXON | termios.IXOFF | termios.ICRNL), 0)
        self.assertEqual(lflag & (termios.ICANON | termios.ECHO), 0)
        # Raw: a carriage return and a line feed arrive as they were sent.
        self.kernel.run(".send 13 .send 10")
        self.assertEqual(read_available(self.master, 2), b"\r\n")

    def test_setbaud_changes_what_the_other_side_sees(self):
        self.open_port()
        self.assertEqual(self.kernel.run(".setbaud 115200 0 2"), [])
        attrs = termios.tcgetattr(self.master)
        self.assertEqual((attrs[4], attrs[5]), (termios.B115200, termios.B115200))
        self.assertEqual(attrs[2] & termios.CSTOPB, termios.CSTOPB)
        self.assertEqual(self.kernel.run(".setbaud 4800 0 0"), [])
        attrs = termios.tcgetattr(self.master)
        self.assertEqual((attrs[4], attrs[5], attrs[2] & termios.CSTOPB), (termios.B4800, termios.B4800, 0))

    def test_setbaud_refuses_what_the_line_cannot_take_and_keeps_the_line(self):
        self.open_port(9600)
        for line, message in [
            (".setbaud 12345 0 0", ".setbaud does not like 12345 as input"),
            (".setbaud 0 0 0", ".setbaud does not like 0 as input"),
            (".setbaud 9600 5 0", ".setbaud does not like 5 as input"),
            (".setbaud 9600 -1 0", ".setbaud does not like -1 as input"),
            # One and a half stop bits exist only with five data bits.
            (".setbaud 9600 0 1", ".setbaud does not like 1 as input"),
            (".setbaud 9600 0 3", ".setbaud does not like 3 as input"),
            # A valid code that this device cannot apply: a pseudo-terminal
            # keeps no parity.
            (".setbaud 9600 2 0", ".setbaud does not like 2 as input"),
        ]:
            self.assertEqual(self.kernel.run(line), [message], line)
        attrs = termios.tcgetattr(self.master)
        self.assertEqual((attrs[4], attrs[2] & termios.CSTOPB), (termios.B9600, 0))

    def test_rtsenable_on_a_terminal_without_modem_lines_is_no_failure(self):
        self.open_port()
        self.assertEqual(self.kernel.run('.rtsenable "true .rtsenable "false'), [])

    def test_a_missing_device_leaves_no_port_open(self):
        self.open_port()
        self.assertEqual(self.kernel.run('.serialinit "/nonexistent/tty 9600'),
                         [".serialinit does not like /nonexistent/tty as input"])
        self.assertEqual(self.kernel.run(".send 65"), [])
        self.assertEqual(read_available(self.master, 1, timeout=0.3), b"")
        os.write(self.master, b"A")
        time.sleep(0.1)
        self.assertEqual(self.kernel.value(".recc"), "-1")
        self.assertEqual(self.kernel.run(".setbaud 9600 0 0"), [".setbaud does not like 9600 as input"])
        self.assertEqual(self.kernel.run('.rtsenable "true'), [".rtsenable does not like true as input"])

    def test_reopening_and_failed_opens_keep_no_descriptor(self):
        kernel_stdio.linux_peer("the kernel's descriptors in /proc")
        pid = self.kernel.proc.pid
        before = open_descriptors(pid)
        not_a_terminal = os.path.join(self.kernel.boot, "kx.ini")
        for line in [f'.serialinit "{self.device} 9600'] * 3 + [f'.serialinit "{not_a_terminal} 9600',
                                                                 f'.serialinit "{self.device} 12345']:
            self.kernel.run(line)
        self.assertEqual(open_descriptors(pid), before)
        self.open_port()
        self.assertEqual(open_descriptors(pid), before + 1)

    def test_a_long_device_path_is_taken_whole(self):
        kernel_stdio.linux_peer("a device path of the file system")
        link = os.path.join(self.kernel.boot, "usb-serial-adapter-" + "x" * 80 + "-if00-port0")
        os.symlink(self.device, link)
        self.assertEqual(self.kernel.run(f'.serialinit "{link} 9600 .send 66'), [])
        self.assertEqual(read_available(self.master, 1), b"B")


if __name__ == "__main__":
    kernel_stdio.main()
