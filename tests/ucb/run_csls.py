#!/usr/bin/env python3
"""Runs one program of the Berkeley-dialect book collection through
`logo-console --ucb` with the inputs of tests/ucb/NAME.lg and compares its
output with NAME.out, recorded from Berkeley Logo itself (tests/ucb/record).
A program of our own in the dialect, tests/ucb/programs/NAME, comes first.
Usage: run_csls.py LOGO_CONSOLE NAME [KERNEL]; KERNEL is logo-console's
--kernel (the kernel beside it by default). Exits 77 (skipped) when the
program's source is not installed (Debian package ucblogo)."""
import difflib, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
CSLS = "/usr/share/ucblogo/csls"

console, name = sys.argv[1], sys.argv[2]
kernel = ["--kernel", sys.argv[3]] if len(sys.argv) > 3 else []
# A program of our own, written in the Berkeley dialect, lives in programs/.
source = os.path.join(HERE, "programs", name)
if not os.path.exists(source):
    source = os.path.join(CSLS, name)
if not os.path.exists(source):
    print(f"skipped: {source} is not installed (scripts/install-deps installs ucblogo)")
    sys.exit(77)
with open(os.path.join(HERE, name + ".lg")) as f:
    inputs = f.read()
with open(os.path.join(HERE, name + ".out")) as f:
    expected = f.read().splitlines()
run = subprocess.run([console] + kernel + ["--ucb", source], input=inputs, capture_output=True, text=True,
                     timeout=240)
# The console's prompts are not the program's output.
got = [line for line in run.stdout.splitlines() if line != "ok"]
if got != expected or run.stderr:
    sys.stdout.writelines(difflib.unified_diff([l + "\n" for l in expected], [l + "\n" for l in got],
                                               "Berkeley Logo", "logo-console --ucb"))
    sys.stdout.write(run.stderr)
    sys.exit(1)
print(f"{name}: {len(expected)} lines identical")
