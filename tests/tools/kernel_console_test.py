#!/usr/bin/env python3
"""The kernel and its console while Logo code keeps the first Process from
the prompt: the kernel ends when its console is gone (a TCP peer that closes,
standard input that ends), Ctrl-C stops launched Processes too, and while
every Process waits the kernel sleeps instead of spinning.

    kernel_console_test.py path/to/logokernel
    kernel_console_test.py "wine build-win64/logokernel.exe"
(a command that starts the kernel, its path last)."""
import os
import shlex
import signal
import socket
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60  # seconds for the kernel to end; the machines are shared

# Each launched Process starts the next one and ends with an error, so the
# ring always has a new Process ahead of the first one: it never gets a turn.
STARVING = ['define "sys "q [] [! launch [q]]', "q"]

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def run_stdio(kernel, boot, lines, stdin_kind):
    """Runs the lines from a closed pipe or a regular file; (exit code or
    None when it did not end, user + system CPU seconds, wall seconds)."""
    text = "".join(line + "\n" for line in lines).encode()
    start = time.monotonic()
    if stdin_kind == "file":
        source = tempfile.TemporaryFile()
        source.write(text)
        source.seek(0)
        child = subprocess.Popen(kernel + ["--stdio", "--boot", boot], stdin=source,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        child = subprocess.Popen(kernel + ["--stdio", "--boot", boot], stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        child.stdin.write(text)
        child.stdin.close()
    deadline = start + TIMEOUT
    while time.monotonic() < deadline:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid != 0:
            return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime, \
                time.monotonic() - start
        time.sleep(0.05)
    child.kill()
    child.wait()
    return None, 0.0, time.monotonic() - start


def starved_console_on_standard_input(kernel, boot):
    for kind in ("pipe", "file"):
        code, _, _ = run_stdio(kernel, boot, STARVING + ["sendl 1"], kind)
        check(code == 0, f"a starved console ends the kernel at the end of input ({kind}), code {code}")
    # A loop with an empty body never comes to a switch: its Process keeps
    # the turn for good.
    code, _, _ = run_stdio(kernel, boot, ["launch [loop []]", "sendl 1"], "pipe")
    check(code == 0, f"a Process that never gives up its turn ends the kernel at the end of input, code {code}")


def scripts_on_standard_input_still_run_to_their_end(kernel, boot):
    """The end of a script is no reason to stop Logo code that will come back
    to the prompt: a long line of the first Process, or a launched Process
    it waits for, still runs to its end."""
    lines = ['launch [repeat 20 [wait 1]]', "wait 25", "repeat 200000 []", "sendl 1"]
    code, _, wall = run_stdio(kernel, boot, lines, "pipe")
    check(code == 0 and wall >= 2.4, f"a script on a closed pipe runs to its end ({wall:.1f} s)")


def idle_processes_cost_no_cpu(kernel, boot):
    for waiting in ("launch [wait 50]", "launch [waituntil [equal? 1 2]]"):
        code, cpu, wall = run_stdio(kernel, boot, [waiting, "wait 30"], "file")
        check(code == 0 and wall >= 2.9 and cpu < 0.1 * wall,
              f"{waiting}, wait 30: {cpu:.2f} s of CPU in {wall:.1f} s")


def closed_tcp_console_ends_the_kernel(kernel, boot):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]
    child = subprocess.Popen(kernel + ["--console", f"127.0.0.1:{port}", "--boot", boot],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    listener.settimeout(TIMEOUT)
    peer, _ = listener.accept()
    peer.settimeout(TIMEOUT)
    received = b""
    for line in STARVING + ["loop []"]:
        while not received.endswith(b"ok\r\n"):
            received += peer.recv(4096)
        received = b""
        peer.sendall(line.encode() + b"\n")
    time.sleep(0.5)
    peer.close()
    try:
        code = child.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        code = None
    listener.close()
    check(code == 0, f"a TCP console that closes ends the kernel while Logo runs, code {code}")


def ctrl_c_stops_launched_processes(kernel, boot):
    child = subprocess.Popen(kernel + ["--stdio", "--boot", boot], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    os.set_blocking(child.stdout.fileno(), False)
    child.stdin.write(("\n".join(STARVING) + "\n").encode())
    child.stdin.flush()
    time.sleep(1)
    child.send_signal(signal.SIGINT)
    time.sleep(0.5)
    child.stdin.write(b"sendl availprocess? 1\n")
    child.stdin.flush()
    output = b""
    deadline = time.monotonic() + TIMEOUT
    while b"true" not in output and b"false" not in output and time.monotonic() < deadline:
        time.sleep(0.05)
        output += child.stdout.read() or b""
    child.stdin.close()
    try:
        child.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
    check(b"true" in output, "Ctrl-C stops the launched Processes and the prompt comes back")


def main():
    kernel = sys.argv[1]
    kernel = [kernel] if os.path.exists(kernel) else shlex.split(kernel)
    with tempfile.TemporaryDirectory() as boot:
        open(os.path.join(boot, "kx.ini"), "w").close()
        starved_console_on_standard_input(kernel, boot)
        scripts_on_standard_input_still_run_to_their_end(kernel, boot)
        idle_processes_cost_no_cpu(kernel, boot)
        closed_tcp_console_ends_the_kernel(kernel, boot)
        ctrl_c_stops_launched_processes(kernel, boot)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
