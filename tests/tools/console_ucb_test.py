#!/usr/bin/env python3
"""The console's Berkeley prompt with piped input: "ucb" typed at the plain
prompt enters it, programs read the keyboard from the lines that follow,
the end of the input reads as the end of a file, "bye" ends the session,
and outside that prompt the keyboard request is output like any text.

    console_ucb_test.py path/to/logo-console"""
import subprocess
import sys

failures = []


def session(console, lines, ucb=False):
    """The output lines of a piped session, without the prompts."""
    command = [console] + (["--ucb"] if ucb else [])
    run = subprocess.run(command, input="".join(l + "\n" for l in lines), capture_output=True,
                         text=True, timeout=60)
    return [l for l in run.stdout.splitlines() if l != "ok"], run.stderr


CASES = [
    # (what, --ucb, input lines, expected output lines)
    ("ucb typed at the plain prompt gives the Berkeley prompt", False,
     ["sendl 1", "ucb", "print 1+2", "print readlist", "a  b [c]", "print \"after"],
     ["1", 'Berkeley Logo dialect: lines and loads go to the object "ucb"; bye ends the session',
      "3", "a b [c]", "after"]),
    ("bye ends the session; the lines after it are not run", True,
     ["print 1", "bye", "print 2"], ["1"]),
    ("a program reads the lines typed after the one that runs it", True,
     ["to two", "print readword", "print readword", "end", "two", "first", " second ", "print \"prompt"],
     ["two defined", "first", " second ", "prompt"]),
    ("readchar takes a line a character at a time, its line end too", True,
     ["show (list readchar readchar readchar)", "ab", "show readlist"], ["[a b ", "]", ""]),
    # At the end of the input: the empty word, the empty list, false, true.
    ("readlist at the end of the input", True, ["show readlist"], [""]),
    ("readword at the end of the input", True, ["show readword"], ["[]"]),
    ("readchar at the end of the input", True, ["show readchar"], ["[]"]),
    ("keyp at the end of the input", True, ["show keyp"], ["false"]),
    ("eofp at the end of the input", True, ["show eofp"], ["true"]),
    ("keyp sees a line typed ahead and leaves it", True, ["show keyp", "x"],
     ["true", "I don't know how to x"]),
    ("a call in parentheses with too few or too many inputs", True,
     ["to f :a [:b 2]", "print :a + :b", "end", "(f)", "(f 1 2 3)", "(f 1)", "(f 1 5)"],
     ["f defined", "I don't know what to do with not enough inputs to f in ucb.check.inputs",
      "I don't know what to do with too many inputs to f in ucb.check.inputs", "3", "6"]),
    ("outside the Berkeley prompt the request is output and no line is taken", False,
     ['send (word char 27 "|]ucb;read| char 7)', 'sendl "after'],
     ["\x1b]ucb;read\x07ok", "after"]),
]


def main():
    console = sys.argv[1]
    for what, ucb, lines, expected in CASES:
        got, errors = session(console, lines, ucb)
        ok = got == expected and not errors
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            print(f"     expected {expected!r}\n     got      {got!r}\n     stderr   {errors!r}")
            failures.append(what)
    sys.exit(1 if failures else 0)


main()
