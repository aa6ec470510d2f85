#!/usr/bin/env python3
"""The kernel against a console peer that misbehaves, over the real TCP
channel: a peer that closes in the middle of a line or of the output, or
vanishes (a reset) while Logo code runs; a command line of 64 KiB; binary
and NUL bytes; a line sent one byte at a time; 10 MB of output read slowly.
Each time the kernel either answers and takes the next line, or exits with
code 0 (its boot text succeeded) without spinning.

    console_faults_test.py path/to/logokernel
    console_faults_test.py "wine build-win64/logokernel.exe"
(a command that starts the kernel, its path last)."""
import os
import random
import shlex
import socket
import struct
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60  # seconds for a reply or an exit; the machines are shared
TICKS = os.sysconf("SC_CLK_TCK")

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def cpu_seconds(pid):
    """User and system CPU time of a running process."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Session:
    """A kernel whose console is a socket of this test."""

    def __init__(self, kernel, boot):
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        listener.settimeout(TIMEOUT)
        port = listener.getsockname()[1]
        command = [kernel] if os.path.exists(kernel) else shlex.split(kernel)
        self.child = subprocess.Popen(command + ["--console", f"127.0.0.1:{port}", "--boot", boot],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.peer, _ = listener.accept()
        listener.close()
        self.peer.settimeout(TIMEOUT)
        self.pending = b""
        self.prompt()

    def prompt(self):
        """Everything up to the next prompt, the prompt taken out."""
        while True:
            at = self.pending.find(b"ok\r\n")
            if at == 0 or (at > 0 and self.pending[at - 1:at] == b"\n"):
                reply, self.pending = self.pending[:at], self.pending[at + 4:]
                return reply
            chunk = self.peer.recv(65536)
            if not chunk:
                raise ConnectionError("the kernel closed the console")
            self.pending += chunk

    def line(self, text):
        self.peer.sendall(text if isinstance(text, bytes) else text.encode() + b"\n")
        return self.prompt()

    def wait_exit(self):
        """The exit code and the CPU seconds the kernel used, or None when
        it did not end."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            pid, status, usage = os.wait4(self.child.pid, os.WNOHANG)
            if pid != 0:
                return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime
            time.sleep(0.05)
        self.child.kill()
        self.child.wait()
        return None, None

    def end(self):
        """Quits a kernel that is still answering."""
        try:
            self.peer.sendall(b".quit\n")
        except OSError:
            pass
        code, _ = self.wait_exit()
        self.peer.close()
        return code


def closing_mid_line(kernel, boot):
    """Also after a boot text that failed, which makes the exit code 1."""
    with tempfile.TemporaryDirectory() as failing:
        with open(os.path.join(failing, "kx.ini"), "w") as kx:
            kx.write("sendl first []\n")
        for folder, expected in ((boot, 0), (failing, 1)):
            s = Session(kernel, folder)
            s.peer.sendall(b"sendl \"never")
            time.sleep(0.3)
            s.peer.close()
            code, cpu = s.wait_exit()
            check(code == expected and cpu < 1.0,
                  f"a peer that closes in the middle of a line: exit {code} (boot code {expected}), {cpu:.2f} s of CPU")


def closing_mid_output(kernel, boot):
    s = Session(kernel, boot)
    s.peer.sendall(b"repeat 1000000 [sendl \"|some output that fills the socket buffers of both ends|]\n")
    s.peer.recv(1000)
    cpu_before = cpu_seconds(s.child.pid)
    s.peer.close()
    code, cpu = s.wait_exit()
    check(code == 0 and cpu - cpu_before < 1.0,
          f"a peer that closes in the middle of the output: exit {code}, {cpu - cpu_before:.2f} s of CPU after")


def vanishing_while_code_runs(kernel, boot):
    """A reset rather than an orderly close, as when the peer's machine
    goes away; the kernel is in the middle of an endless loop."""
    s = Session(kernel, boot)
    s.peer.sendall(b"make \"n 0 loop [make \"n sum :n 1]\n")
    time.sleep(0.5)
    s.peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    s.peer.close()
    code, _ = s.wait_exit()
    check(code == 0, f"a peer that vanishes while Logo code runs: exit {code}")


def long_binary_and_split_lines(kernel, boot):
    s = Session(kernel, boot)
    items = 32768
    reply = s.line("make \"x [" + "a " * items + "] sendl count :x")
    check(reply == f"{items}\r\n".encode(), f"a command line of 64 KiB: {reply[:40]!r}")
    # A NUL ends the line's text: what follows it on that line is not run.
    reply = s.line(b"sendl \"ab\x00sendl \"cd\n")
    check(reply == b"ab\r\n", f"a NUL byte inside a line: {reply!r}")
    reply = s.line(b"sendl \"\x01\x7f\x80\xfe\xff\n")
    check(reply == b"\x01\x7f\x80\xfe\xff\r\n", f"control and high bytes in a word: {reply!r}")
    rng = random.Random(4711)
    answered = True
    for _ in range(50):
        noise = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 300))).replace(b"\n", b" ")
        try:
            s.line(noise + b"\n")
        except (ConnectionError, OSError):
            answered = False
            break
    check(answered and s.line("sendl \"alive") == b"alive\r\n", "50 lines of random bytes, then a line that runs")
    s.peer.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    for byte in b"sendl sum 1 2\n":
        s.peer.sendall(bytes([byte]))
        time.sleep(0.005)
    check(s.prompt() == b"3\r\n", "a line sent one byte at a time")
    check(s.end() == 0, "the kernel quits after all that")


def slow_reader_gets_everything(kernel, boot):
    s = Session(kernel, boot)
    line = "x" * 98
    count = 102400  # 100 bytes a line with its CR LF: 10 MB
    s.peer.sendall(f"repeat {count} [sendl \"{line}] sendl \"done\n".encode())
    expected = (line + "\r\n").encode() * count + b"done\r\nok\r\n"
    received = bytearray()
    start_cpu = cpu_seconds(s.child.pid)
    start = time.monotonic()
    while len(received) < len(expected):
        chunk = s.peer.recv(min(65536, len(expected) - len(received)))
        if not chunk:
            break
        received += chunk
        time.sleep(0.02)  # a slow peer: at most about 3 MB a second
    wall = time.monotonic() - start
    cpu = cpu_seconds(s.child.pid) - start_cpu
    check(bytes(received) == expected, f"10 MB of output read slowly arrive whole ({len(received)} bytes)")
    # Printing 10 MB costs CPU of its own; a kernel that waited by spinning
    # would use about all of the wall time.
    check(cpu < 0.5 * wall, f"no busy wait while the peer reads slowly: {cpu:.2f} s of CPU in {wall:.1f} s")
    check(s.end() == 0, "the kernel quits after the output")


CASES = (closing_mid_line, closing_mid_output, vanishing_while_code_runs, long_binary_and_split_lines,
         slow_reader_gets_everything)


def main():
    with tempfile.TemporaryDirectory() as boot:
        open(os.path.join(boot, "kx.ini"), "w").close()
        for case in CASES:
            case(sys.argv[1], boot)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
