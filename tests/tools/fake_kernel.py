#!/usr/bin/env python3
"""A stand-in for logokernel that speaks the console protocol with canned
replies, so that logo-console can be tested without the real kernel."""
import os
import socket
import sys
import time

OK = b"ok\r\n"


def reply_for(line, boot):
    """Gives a list of (bytes, delay-before-ms) pieces, or None to exit."""
    canned = {
        "sendl sum 1 2": [(b"3\r\n" + OK, 0)],
        'repeat 3 [sendl "hi]': [(b"hi\r\nhi\r\nhi\r\n" + OK, 0)],
        'send "hi': [(b"hi" + OK, 0)],
        # "book" then the prompt, the prompt arriving a little later
        'sendl "book': [(b"book\r\n", 0), (OK, 15)],
        # a reply in pieces whose first piece looks like a prompt
        "slow": [(b"lo", 0), (b"ok\r\n", 5), (b"more\r\n", 10), (OK, 10)],
        # a command that runs longer than the console's grace after ".quit"
        "long": [(b"done\r\n" + OK, 2500)],
        "pause": [(b"paused...\r\n" + OK, 0)],
        "bpt": [(b"broken...\r\n", 0), (OK, 100)],
        "binary": [(b"\x00\xff\x01|\r\n" + OK, 0)],
        "": [(OK, 0)],
        "hang": [(b"partial\r\n", 0)],
        "flood": [(b"x" * (5 << 20), 0)],
        "wrong": [(b"4\r\n" + OK, 0)],
        "extra": [(b"one\r\ntwo\r\n" + OK, 0)],
    }
    if line == "cwd":
        return [(os.getcwd().encode() + b"\r\n" + OK, 0)]
    if line.startswith("cat "):
        with open(os.path.join(boot, line[4:]), "rb") as f:
            data = f.read().replace(b"\n", b"\r\n")
        return [(data + OK, 0)]
    if line.startswith("die"):
        return None
    if "evalstring filetostring " in line:
        path = line.split("evalstring filetostring ", 1)[1].split(" ")[0]
        return [(b"loaded " + path.encode() + b"\r\n" + OK, 0)]
    if line == 'sendl primitives "sys':
        return [(b" ".join(b"name%d" % i for i in range(30)) + b"\r\n" + OK, 0)]
    return canned.get(line, [(b"I don't know how to " + line.encode() + b"\r\n" + OK, 0)])


def main():
    args = sys.argv[1:]
    host, port = args[args.index("--console") + 1].split(":")
    boot = args[args.index("--boot") + 1] if "--boot" in args else os.getcwd()
    sock = socket.create_connection((host, int(port)))
    # Each piece goes out when it is written, so that the delays between
    # the pieces are the ones the cases ask for.
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    try:
        with open(os.path.join(boot, "kx.ini"), "rb") as f:
            boot_text = f.read()
    except OSError:
        boot_text = b""
    if boot_text.startswith(b"sendl "):
        sock.sendall(boot_text[6:].strip() + b"\r\n")
    sock.sendall(OK)
    pending = b""
    while True:
        data = sock.recv(4096)
        if not data:
            sys.exit(0)
        pending += data
        while b"\n" in pending:
            raw, pending = pending.split(b"\n", 1)
            line = raw.decode("latin-1")
            if line == ".quit":
                sock.close()
                sys.exit(int(os.environ.get("FAKE_QUIT_CODE", "0")))
            pieces = reply_for(line, boot)
            if pieces is None:
                sock.close()
                sys.exit(3)
            for piece, delay in pieces:
                time.sleep(delay / 1000)
                sock.sendall(piece)


main()
