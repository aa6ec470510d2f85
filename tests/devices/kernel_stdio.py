"""A kernel run for the device tests: logokernel --stdio in a fresh boot
folder, driven one command line per prompt, with the environment the test
gives it (the devices it may reach)."""
import os
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these tests
PROMPT = b"ok\r\n"


class Kernel:
    def __init__(self, path, env=None, timeout=20):
        self.boot = tempfile.mkdtemp(prefix="logo-devices-")
        open(os.path.join(self.boot, "kx.ini"), "w").close()
        self.timeout = timeout
        self.proc = subprocess.Popen(kernel_command(path) + ["--stdio", "--boot", self.boot],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     env=env if env is not None else dict(os.environ))
        self.pending = b""
        self.reply()  # the prompt after the (empty) boot text

    def reply(self):
        """The output lines up to the next prompt."""
        deadline = time.monotonic() + self.timeout
        fd = self.proc.stdout.fileno()
        while not (self.pending == PROMPT or self.pending.endswith(b"\n" + PROMPT)):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise AssertionError(f"no prompt within {self.timeout} s; got {self.pending!r}")
            chunk = os.read(fd, 65536)
            if not chunk:
                raise AssertionError(f"the kernel exited ({self.proc.wait()}); got {self.pending!r}")
            self.pending += chunk
        text = self.pending[:-len(PROMPT)].decode("latin-1")
        self.pending = b""
        return [line for line in text.split("\r\n")][:-1] if text else []

    def run(self, line):
        """The output lines of one command line."""
        self.proc.stdin.write(line.encode("latin-1") + b"\n")
        self.proc.stdin.flush()
        return self.reply()

    def value(self, expression):
        """The one line that `sendl expression` prints."""
        lines = self.run("sendl " + expression)
        if len(lines) != 1:
            raise AssertionError(f"sendl {expression}: {lines}")
        return lines[0]

    def quit(self):
        """Ends the kernel with .quit; its exit code."""
        if self.proc.poll() is None:
            self.proc.stdin.write(b".quit\n")
            self.proc.stdin.flush()
            try:
                self.proc.wait(timeout=self.timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
                raise AssertionError(".quit did not end the kernel")
        return self.proc.returncode

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for f in (self.proc.stdin, self.proc.stdout):
            f.close()
        shutil.rmtree(self.boot, ignore_errors=True)


def kernel_command(path):
    """The words that start the kernel: its path, or a command that starts
    it with the path last ("wine build-win64/logokernel.exe")."""
    return [path] if os.path.exists(path) else shlex.split(path)


def windows_kernel():
    """Whether the kernel under test is a Windows build (run through wine)."""
    return kernel_command(KERNEL)[-1].lower().endswith(".exe")


def linux_peer(reason):
    """Skips a test whose peer only Linux has when the kernel is a Windows build."""
    if windows_kernel():
        raise unittest.SkipTest("a Linux-only peer: " + reason)


def wait_until(predicate, timeout=5.0, step=0.01):
    """Polls the predicate until it holds; its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def knows(kernel, line):
    """Whether the primitive that the (harmless) command line calls has a
    handler: a name whose family is not built answers "I don't know how to"."""
    return not any(out.startswith("I don't know how to") for out in kernel.run(line))


def main(kernel_arg_index=1):
    """Runs the module's tests; the kernel's path is the first argument.
    Exits with SKIPPED when every test was skipped."""
    global KERNEL
    KERNEL = sys.argv[kernel_arg_index]
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(SKIPPED)
    sys.exit(0)


KERNEL = None
