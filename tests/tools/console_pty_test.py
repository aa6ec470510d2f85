#!/usr/bin/env python3
"""Tests of the interactive console through a pseudo-terminal: the real
logo-console and kernel, driven as a person at a terminal drives them.
Every step waits for the text it expects (never a fixed sleep)."""
import os
import pty
import re
import select
import shutil
import sys
import tempfile
import time

TIMEOUT = 30  # seconds for any one expected text; the machines are shared


class Session:
    def __init__(self, console, kernel, boot, files=(), cwd=None):
        self.output = b""
        self.seen = 0
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if cwd:
                os.chdir(cwd)
            env = dict(os.environ, TERM="dumb", HOME=boot, LC_ALL="C")
            try:
                os.execve(console, [console, "--kernel", kernel, "--boot", boot] + list(files), env)
            finally:
                os._exit(127)

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 4096)
        except OSError:
            data = b""
        if not data:
            raise EOFError
        self.output += data
        return True

    def expect(self, text):
        """Waits for text (a regular expression) after what was matched last."""
        pattern = re.compile(text.encode())
        deadline = time.monotonic() + TIMEOUT
        while True:
            found = pattern.search(self.output, self.seen)
            if found:
                self.seen = found.end()
                return
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"no {text!r} within {TIMEOUT} s; the terminal shows:\n"
                                     + self.output[self.seen:].decode(errors="replace"))
            try:
                self.read(left)
            except EOFError:
                raise AssertionError(f"the console ended before {text!r}; it showed:\n"
                                     + self.output[self.seen:].decode(errors="replace"))

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def line(self, text):
        self.type(text + "\r")

    def wait_exit(self):
        """Reads to the end; gives the console's exit status."""
        deadline = time.monotonic() + TIMEOUT
        try:
            while time.monotonic() < deadline:
                self.read(0.5)
        except EOFError:
            pass
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


def interrupts(s):
    """Ctrl-C ends an endless loop, launched Processes too, and the pause
    loop goes on after one."""
    # Each line prints a word that its own echo does not hold.
    s.line('sendl word "run "ning loop [make "x 1]')
    s.expect("running")
    s.type("\x03")
    s.expect("Stopped.")
    s.line('sendl word "af "ter')
    s.expect("after")
    # A launched Process that keeps the first from its turn is stopped too:
    # afterwards only the first Process is left (39 free slots).
    s.line('launch [loop [make "z 1]] sendl word "laun "ched loop [make "y 1]')
    s.expect("launched")
    s.type("\x03")
    s.expect("Stopped.")
    # As after "pstop#", the Process ends at its next turn, which the first
    # instruction of the next line gives it.
    s.line('make "w 1 sendl availprocess? 38')
    s.expect("true")
    # One whose empty loop never reaches a switch point starves the first
    # Process, whose line has ended, of its prompt.
    s.line('sendl word "star "ved launch [loop []]')
    s.expect("starved")
    s.type("\x03")
    s.expect("\nok")
    s.line("sendl availprocess? 38")
    s.expect("true")
    s.line("to p1")
    s.line("pause")
    s.line('sendl word "res "umed')
    s.line("end")
    s.expect("p1 defined")
    s.line("p1")
    s.expect("paused...")
    s.line('sendl word "in "pause wait 100000')
    s.expect("inpause")
    s.type("\x03")
    s.expect("Stopped.")
    s.line("co")
    s.expect("resumed")
    s.line(".quit")
    return 0


def quits_after_kill(s):
    """Ctrl-D ends the session even when every line answers "Stopped."."""
    s.line('kill-object "sys')
    s.expect("ok")
    s.line("sendl 1")
    s.expect("Stopped.")
    s.type("\x04")
    return 0


def quits_while_running(s):
    """Ctrl-D during an endless loop: two seconds later the console closes
    the connection and stops the command; the kernel then exits with 0."""
    s.line('sendl word "run "ning loop [make "x 1]')
    s.expect("running")
    s.type("\x04")
    return 0


def definitions(s):
    """to ... end typed line by line, an open parenthesis over two lines, :po."""
    s.line("to sq :n")
    s.expect("> ")
    s.line("output product :n :n")
    s.line("  end")
    s.expect("sq defined")
    s.line("sendl sq 7")
    s.expect("49")
    s.line("sendl (sum 1")
    s.expect("> ")
    s.line("2 3)")
    s.expect("6")
    s.line(":po sq")
    s.expect("to sq :n\\s+output product :n :n\\s+end")
    s.line(".quit")
    return 0


def berkeley_prompt(s):
    """ucb typed alone: Berkeley Logo's "?" prompt, a definition with an
    optional input, a line read by the program, bye."""
    s.line("ucb")
    s.expect("bye ends the session")
    s.expect("\\? ")
    s.line("to greet [:who \"you]")
    s.expect("> ")
    s.line("print se [hello] :who")
    s.line("end")
    s.expect("greet defined")
    s.expect("\\? ")
    s.line("(greet \"there)")
    s.expect("hello there")
    s.line("print readlist")
    s.line("typed  words")
    s.expect("typed words")
    s.expect("\\? ")
    s.line("bye")
    return 0


def completion(s):
    """Tab completes a primitive's name, and a procedure defined here."""
    s.type("sendl firs\t")
    s.expect("first")
    s.line(" [a b]")
    s.expect("\\na")
    s.line("to zebra.walk")
    s.line("output 5")
    s.line("end")
    s.expect("zebra.walk defined")
    s.type("sendl zebra.w\t")
    s.expect("zebra.walk")
    s.line("")
    s.expect("5")
    s.line(".quit")
    return 0


PROBLEMS = """\
to good
output 1
end
sendl "passed.over
to open
sendl [a
end
to stray
sendl a]
end
to bar
sendl "|a b
end
to indented
sendl 1
  end
to last
sendl 2
"""

WARNINGS = [
    "problems.lgo:4: warning: an instruction line is passed over",
    "problems.lgo:5: warning: missing ] in open",
    "problems.lgo:9: warning: missing [ in stray",
    "problems.lgo:12: warning: missing vertical bar in bar",
    "problems.lgo:16: warning: an indented end does not close indented",
    "problems.lgo:17: warning: to last inside the definition of indented",
    "problems.lgo:14: warning: to indented has no end",
]


def warnings(s):
    """A warning with file and line for each problem kind, on the command
    line and with :load; what is sound is still defined."""
    for text in WARNINGS:
        s.expect(re.escape(text))
    s.expect("ok")
    s.line("sendl good")
    s.expect("\\n1")
    s.line(":load problems.lgo")
    s.expect(re.escape(WARNINGS[0]))
    s.line(".quit")
    return 0


CASES = [interrupts, quits_after_kill, quits_while_running, definitions, completion, warnings,
         berkeley_prompt]


def main():
    # The kernel: its path, or a command that starts it with the path last
    # (the sessions run in their boot folders).
    console, words = os.path.abspath(sys.argv[1]), sys.argv[2].split(" ")
    kernel = sys.argv[2] if os.path.exists(sys.argv[2]) else " ".join(words[:-1] + [os.path.abspath(words[-1])])
    kernel = os.path.abspath(kernel) if os.path.exists(kernel) else kernel
    failures = 0
    for case in CASES:
        boot = tempfile.mkdtemp(prefix="logo-pty-")
        try:
            open(os.path.join(boot, "kx.ini"), "w").close()
            if case is berkeley_prompt:  # the standard library and the dialect's
                here = os.path.dirname(kernel.split(" ")[-1])
                shutil.copy(os.path.join(here, "kx.ini"), boot)
                shutil.copytree(os.path.join(here, "Logo Code"), os.path.join(boot, "Logo Code"))
            with open(os.path.join(boot, "problems.lgo"), "w") as f:
                f.write(PROBLEMS)
            files = ["problems.lgo"] if case is warnings else []
            s = Session(console, kernel, boot, files, cwd=boot)
            if case is not warnings:  # whose warnings come before the prompt
                s.expect("ok")
            case(s)
            status = s.wait_exit()
            if status != 0:
                raise AssertionError(f"the console ended with status {status}")
            print(f"PASS {case.__name__}")
        except AssertionError as e:
            failures += 1
            print(f"FAIL {case.__name__}: {e}")
        finally:
            shutil.rmtree(boot, ignore_errors=True)
    print(f"{len(CASES) - failures} of {len(CASES)} console cases passed")
    return 1 if failures else 0


sys.exit(main())
