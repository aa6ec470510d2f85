#!/usr/bin/env python3
"""Libraries nobody here wrote, driven from Logo as a user would: zlib's
crc32 against Python's own, and a library found in the boot folder before
the system's search. Usage: real_libraries_test.py LOGOKERNEL TESTLIBRARY"""
import os
import shutil
import subprocess
import sys
import tempfile
import zlib


def session(kernel, boot, lines):
    """Runs the lines at the kernel's prompt; the reply to each line."""
    text = "".join(line + "\n" for line in lines) + ".quit\n"
    run = subprocess.run([kernel, "--boot", boot, "--stdio"], input=text.encode(),
                         capture_output=True, timeout=60)
    if run.returncode != 0:
        sys.exit(f"kernel ended with {run.returncode}: {run.stderr.decode(errors='replace')}")
    replies = run.stdout.decode(errors="replace").split("ok\r\n")
    return [r.rstrip("\r\n") for r in replies[1:len(lines) + 1]]


def check(name, got, want):
    if got != want:
        sys.exit(f"FAIL {name}: got {got!r}, want {want!r}")


def main():
    kernel, library = sys.argv[1], sys.argv[2]
    texts = ["The quick brown fox jumps over the lazy dog", "",
             "a text longer than sixty-four bytes, so that it is a long word of the kernel: " * 3]
    with tempfile.TemporaryDirectory() as boot:
        open(os.path.join(boot, "kx.ini"), "w").close()
        shutil.copy(library, os.path.join(boot, "libbootonly.so"))
        lines = ['dllprim "crc32 "libz.so.1 "crc32 259']
        lines += [f'sendl crc32 0 "|{t}| {len(t)}' for t in texts]
        lines += ['dllprim "bits "libbootonly.so "nt_all_bits 0', "sendl bits",
                  'dllprim "bits "libnotanywhere.so "nt_all_bits 0']
        replies = session(kernel, boot, lines)
    for i, t in enumerate(texts):
        check(f"crc32 of text {i}", replies[1 + i], str(zlib.crc32(t.encode())))
    check("a library of the boot folder", replies[5], "-1")
    check("a library found nowhere", replies[6], "dllprim does not like libnotanywhere.so as input")
    print("ok")


main()
