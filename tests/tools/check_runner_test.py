#!/usr/bin/env python3
"""Tests of the transcript runner (logo-console --check) against the
stand-in kernel: each case gives the exit status and texts the report must hold."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
FAKE = os.path.join(HERE, "fake_kernel.py")

# (files, extra environment, expected exit status, texts the report must contain)
TABLE = [
    (["pass.lgt"], {}, 0, ["PASS", "(12 commands)"]),
    (["quit.lgt"], {}, 0, ["PASS"]),
    (["mismatch.lgt"], {}, 1, ["mismatch.lgt: line 4:", "`> wrong`", "expected: 3", "actual:   4"]),
    (["missing.lgt"], {}, 1, ["line 4:", "expected: three", "actual:   (no more output)"]),
    (["unexpected.lgt"], {}, 1, ["line 3:", "expected: (no more output)", "actual:   two"]),
    (["dies.lgt"], {}, 1, ["line 1:", "the kernel exited (code 3)"]),
    (["hangs.lgt"], {}, 1, ["line 1:", "no prompt within 1 s"]),
    (["flood.lgt"], {}, 1, ["more than 4 MB of output"]),
    (["badregex.lgt"], {}, 1, ["badregex.lgt: line 2: bad regular expression"]),
    (["lateboot.lgt"], {}, 1, ["lateboot.lgt: line 3: @file after the first command"]),
    (["binaryfail.lgt"], {}, 1, ["actual:   \\x00\\xff\\x01|"]),
    (["pass.lgt"], {"FAKE_QUIT_CODE": "5"}, 1, ["the kernel ended with code 5"]),
    (["nonexistent.lgt"], {}, 1, ["cannot read the file"]),
    (["pass.lgt", "mismatch.lgt"], {}, 1, ["PASS", "FAIL", "1 of 2 transcripts passed"]),
    (["systems.lgt"], {}, 0, ["PASS", "(2 commands)"]),
    (["only.lgt", "pass.lgt"], {}, 0, ["SKIP", "runs only against a windows kernel: the paths have drive letters",
                                       "1 of 2 transcripts passed, 1 skipped"]),
    (["badonly.lgt"], {}, 1, ["badonly.lgt: line 1: @only wants a system and a reason"]),
]


def main():
    console = sys.argv[1]
    failures = 0
    for files, env, status, texts in TABLE:
        paths = [os.path.join(CASES, f) for f in files]
        run = subprocess.run(
            [console, "--kernel", FAKE, "--timeout", "1", "--check"] + paths,
            capture_output=True, text=True, errors="replace", timeout=60,
            env=dict(os.environ, **env))
        report = run.stdout + run.stderr
        missing = [t for t in texts if t not in report]
        if run.returncode != status or missing:
            failures += 1
            print(f"case {files} {env}: status {run.returncode} (wanted {status}), missing {missing}\n{report}")
    # A kernel started through a command, its path last; a path ending in
    # .exe is a Windows kernel's, which takes the @windows lines.
    with tempfile.TemporaryDirectory() as folder:
        exe = os.path.join(folder, "fake_kernel.exe")
        shutil.copy(FAKE, exe)
        run = subprocess.run([console, "--kernel", f"{sys.executable} {exe}", "--timeout", "1", "--check",
                              os.path.join(CASES, "systems.lgt"), os.path.join(CASES, "only.lgt")],
                             capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or "2 of 2 transcripts passed" not in run.stdout:
        failures += 1
        print("wrapped Windows kernel:", run.returncode, run.stdout, run.stderr)
    # The kernel not starting at all is a failure, not a hang.
    run = subprocess.run([console, "--kernel", "/nonexistent/logokernel", "--check",
                          os.path.join(CASES, "pass.lgt")], capture_output=True, text=True, timeout=60)
    if run.returncode != 1 or "/nonexistent/logokernel" not in run.stdout:
        failures += 1
        print("missing kernel case:", run.returncode, run.stdout, run.stderr)
    # Piped console input: lines go one per prompt, end of input quits.
    # A file named on the command line is loaded first, with no prompt of
    # its own, and the console's question for completion names is not shown.
    run = subprocess.run([console, "--kernel", FAKE, os.path.join(CASES, "defs.lgo")],
                         input="sendl sum 1 2\nslow\n", capture_output=True, text=True, timeout=60)
    wanted = "loaded \"" + os.path.join(CASES, "defs.lgo") + "\nok\n3\nok\nlook\nmore\nok\n"
    if run.returncode != 0 or run.stdout != wanted:
        failures += 1
        print("piped console:", run.returncode, repr(run.stdout), run.stderr)
    print(f"{len(TABLE) + 3 - failures} of {len(TABLE) + 3} cases passed")
    return 1 if failures else 0


sys.exit(main())
