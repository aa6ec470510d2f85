#!/usr/bin/env python3
"""Runs one program of the Berkeley-dialect book collection through
`logo-console --ucb` with the inputs of tests/ucb/NAME.lg and compares its
output with NAME.out, recorded from Berkeley Logo itself (tests/ucb/record).
A program of our own in the dialect, tests/ucb/programs/NAME, comes first.
Usage: run_csls.py LOGO_CONSOLE NAME [KERNEL]; KERNEL is logo-console's
--kernel (the kernel beside it by default). Exits 77 (skipped) when the
program's source is not installed (Debian package ucblogo)."""
import difflib, os, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CSLS = "/usr/share/ucblogo/csls"

console, name = os.path.abspath(sys.argv[1]), sys.argv[2]
kernel = ["--kernel", sys.argv[3]] if len(sys.argv) > 3 else []
# A program of our own, written in the Berkeley dialect, lives in programs/.
source = os.path.join(HERE, "programs", name)
if not os.path.exists(source):
    source = os.path.join(CSLS, name)
if not os.path.exists(source):
    print(f"skipped: {source} is not installed (scripts/install-deps installs ucblogo)")
    sys.exit(77)
# A line "< TEXT" is typed at the keyboard: a line the program reads.
with open(os.path.join(HERE, name + ".lg")) as f:
    inputs = "".join((l[2:] if l.startswith("< ") else "" if l == "<" else l) + "\n"
                     for l in f.read().splitlines())
with open(os.path.join(HERE, name + ".out")) as f:
    expected = f.read().splitlines()
# The program runs in a folder of its own, where data/ holds the files it
# reads and what it writes stays out of the source tree.
with tempfile.TemporaryDirectory(prefix="ucb-run-") as folder:
    os.symlink(os.path.join(HERE, "data"), os.path.join(folder, "data"))
    run = subprocess.run([console] + kernel + ["--ucb", source], input=inputs, cwd=folder, capture_output=True,
                         text=True, timeout=240)
# The console's prompts are not the program's output, nor its notes on the
# procedures that NAME.lg defines at the prompt (Berkeley Logo, recording,
# loads NAME.lg as a file, which defines silently).
defined = {f"{line.split()[1]} defined" for line in inputs.splitlines()
           if len(line.split()) > 1 and line.split()[0].lower() == "to"}
got = [line for line in run.stdout.splitlines() if line != "ok" and line not in defined]
if got != expected or run.stderr:
    sys.stdout.writelines(difflib.unified_diff([l + "\n" for l in expected], [l + "\n" for l in got],
                                               "Berkeley Logo", "logo-console --ucb"))
    sys.stdout.write(run.stderr)
    sys.exit(1)
print(f"{name}: {len(expected)} lines identical")
