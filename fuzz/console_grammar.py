#!/usr/bin/env python3
"""Grammar-based fuzzing of the kernel's console: random Logo command lines,
built from the primitives and the forms that reach the evaluator, the
collector, the scheduler and the objects, are fed in batches to
`logokernel --stdio` (best built with -DLOGO_SANITIZE=ON). A batch whose
kernel dies by a signal or a sanitizer report, or does not end in time, is
kept under the findings folder with its output.

    fuzz/console_grammar.py build-asan/logokernel --minutes 20 --findings /tmp/findings

Native memory, native calls, file writing, the serial port and the network
are left out: they act on the machine by design, not on the kernel."""
import argparse
import os
import random
import subprocess
import sys
import time

ATOMS = ["0", "1", "-1", "2", "3", "7", "255", "256", "32767", "32768", "-32768", "65535",
         "2147483647", "-2147483648", "4294967296", "1e308", "-1e308", "0.5", "1e-300",
         '"a', '"b', '"x', '"sys', '"prim', '"o1', '"o2', '"p', '"|a b|', '"||', "[]",
         "[1 2 3]", "[a [b [c]] d]", "[[]]", ":a", ":b", ":x", ":l", "true", "false"]

# Primitives that act only inside the kernel, with their usual input counts.
PRIMITIVES = {
    "sum": 2, "difference": 2, "product": 2, "quotient": 2, "remainder": 2, "div": 2, "minus": 1,
    "int": 1, "round": 1, "sqrt": 1, "power": 2, "abs": 1, "random": 1, "logand": 2, "logior": 2,
    "logxor": 2, "lsh": 2, "min": 2, "max": 2, "equal?": 2, "identical?": 2, "greater?": 2,
    "less?": 2, "and": 2, "or": 2, "not": 1, "number?": 1, "hw": 1, "lw": 1, "extend": 1,
    "ascii": 1, "makelist": 2, "makestring": 2, "copylist": 1, "removeitempos": 2,
    "insertitem": 3, "removeitem": 2, "itempos": 2, "member?": 2, "reverse": 1, "setitem": 3,
    "setnth": 3, "word?": 1, "list?": 1, "name?": 1, "se": 2, "sentence": 2, "list": 2,
    "first": 1, "last": 1, "butfirst": 1, "bf": 1, "butlast": 1, "bl": 1, "lowercase": 1,
    "fput": 2, "lput": 2, "item": 2, "nth": 2, "char": 1, "alphaless?": 2, "count": 1,
    "empty?": 1, "word": 2, "#word": 1, ".word": 1, "readfromstring": 1, "parse": 1,
    "string": 1, "bstring": 1, "bparse": 1, "unparse": 1, "primitive?": 1, "gmake": 2,
    "gthing": 1, "gname?": 1, "numtostring": 1, "stringtonum": 1, "make": 2, "name": 2,
    "thing": 1, "defined?": 2, "define": 4, "rthing": 2, "rmake": 3, "rremove": 2,
    "eraseproc": 2, "recycle": 0, "space": 0, "freespace": 0, "who": 0, "sender": 0,
    "object": 1, "clone": 2, "object?": 1, "sendl": 1, "send": 1, "true": 0, "false": 0,
    "!": 1, "evalstring": 1, "proclist": 0, "evalcore": 2, "errormessage": 0, "error": 0,
    "getstringerror": 0, "launch": 1, "pask": 3, "pwho": 0, "pause#": 1, "resume#": 1,
    "paused?": 1, "pstop#": 1, "ppause": 0, "pcontinue": 0, "set": 3, "get": 2, "#": 1,
    "availprocess?": 1, "expected-to-output?": 0, "getnargs": 2, "getarglist": 2,
    "setdelay": 1, "copydef": 2, "names": 0, "clearname": 1, "local": 1, "kill-object": 1,
    "filetostring": 1, "file?": 1,
}
VARIABLES = ['"a', '"b', '"x', '"l']
OBJECTS = ['"o1', '"o2', '"o3']
PROTOTYPES = ['[]', '"sys', '"o1', '"o2']
TARGETS = ['"o1', '"o2', '"sys']
# Forms that may wait for ever by design ("loop", "waituntil") run in
# launched Processes only: in the first one they would keep the prompt away.
SPECIALS = ["run", "if", "ifelse", "repeat", "carefully", "dotimes", "dolist", "ask", "lock",
            "unlock", "stop", "output", "let", "unwind-protect", "co", "selectq", "dispatch",
            "askl", ".prim", "goto"]


class Grammar:
    def __init__(self, rng):
        self.rng = rng

    def atom(self):
        return self.rng.choice(ATOMS)

    def lst(self, depth):
        n = self.rng.randint(0, 4)
        return "[" + " ".join(self.expr(depth + 1) if self.rng.random() < 0.5 else self.atom()
                              for _ in range(n)) + "]"

    def call(self, depth):
        name = self.rng.choice(list(PRIMITIVES))
        n = PRIMITIVES[name] + (self.rng.choice([-1, 1]) if self.rng.random() < 0.05 else 0)
        args = " ".join(self.expr(depth + 1) for _ in range(max(n, 0)))
        return f"({name} {args})" if self.rng.random() < 0.2 else f"{name} {args}".strip()

    def expr(self, depth=0):
        r = self.rng.random()
        if depth > 4 or r < 0.35:
            return self.atom()
        if r < 0.5:
            return self.lst(depth)
        return self.call(depth)

    def block(self, depth=0):
        return "[" + " ".join(self.command(depth + 1) for _ in range(self.rng.randint(0, 3))) + "]"

    def command(self, depth=0):
        g, r = self, self.rng.random()
        if depth > 3:
            return f"make \"a {g.expr(depth)}"
        forms = [
            lambda: f"make {g.rng.choice(VARIABLES)} {g.expr(depth)}",
            lambda: f"sendl {g.expr(depth)}",
            lambda: f"repeat {g.rng.randint(0, 50 // (depth + 1))} {g.block(depth)}",
            lambda: f"if {g.expr(depth)} {g.block(depth)}",
            lambda: f"ifelse {g.expr(depth)} {g.block(depth)} {g.block(depth)}",
            lambda: f"carefully {g.block(depth)} {g.block(depth)}",
            lambda: f"unwind-protect {g.block(depth)} {g.block(depth)}",
            lambda: f"run {g.block(depth)}",
            lambda: f"dotimes [i {g.rng.randint(0, 20)}] {g.block(depth)}",
            lambda: f"dolist [i {g.lst(depth)}] {g.block(depth)}",
            lambda: f"launch {g.block(depth)}",
            lambda: f"launch [waituntil [{g.expr(depth)}]]",
            lambda: f"launch [loop {g.block(depth)}]",
            lambda: f"launch [repeat {g.rng.randint(1, 30)} {g.block(depth)}]",
            lambda: f"pstop# {g.rng.randint(0, 41)}",
            lambda: f"wait {g.rng.choice(['0', '0.01', '0.02'])}",
            lambda: f"define \"sys \"p{g.rng.randint(0, 4)} [a b] {g.block(depth)}",
            lambda: f"p{g.rng.randint(0, 4)} {g.expr(depth)} {g.expr(depth)}",
            lambda: f"clone {g.rng.choice(PROTOTYPES)} {g.rng.choice(OBJECTS)}",
            lambda: f"ask {g.rng.choice(TARGETS)} {g.block(depth)}",
            lambda: f"kill-object {g.rng.choice(OBJECTS)}",
            lambda: f"set {g.rng.choice(OBJECTS[:2] + ['0'])} \"v {g.expr(depth)}",
            lambda: "make \"x list 1 2 setitem 1 :x :x",
            lambda: f"make \"l [true] repeat {g.rng.choice([10, 1000, 9000, 12000])} [make \"l fput \"not :l] sendl run :l",
            lambda: f"make \"a [] repeat {g.rng.choice([100, 5000, 30000])} [make \"a list :a 1]",
            lambda: "recycle sendl freespace",
            lambda: f"evalstring {g.expr(depth)}",
            lambda: f"lock {g.block(depth)}",
            lambda: g.call(depth),
            lambda: f"{g.rng.choice(SPECIALS)} {g.expr(depth)} {g.block(depth)}",
        ]
        return g.rng.choice(forms)()

    def line(self):
        return " ".join(self.command() for _ in range(self.rng.randint(1, 3)))


def run_batch(kernel, lines, timeout, env):
    text = ("\n".join(lines) + "\n").encode("latin-1", "replace")
    try:
        done = subprocess.run([kernel, "--stdio"], input=text, capture_output=True,
                              timeout=timeout, env=env)
    except subprocess.TimeoutExpired as e:
        return "hang", (e.stdout or b"") + b"\n--- stderr\n" + (e.stderr or b"")
    err = done.stderr.decode("latin-1", "replace")
    out = done.stdout + b"\n--- stderr\n" + done.stderr
    if done.returncode < 0 or done.returncode == 86 or "Sanitizer" in err or "runtime error" in err:
        return "crash", out
    return None, out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kernel")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--lines", type=int, default=60, help="command lines per kernel run")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--findings", default="fuzz-findings")
    args = parser.parse_args()
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:exitcode=86:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:exitcode=86:print_stacktrace=1")
    os.makedirs(args.findings, exist_ok=True)
    rng = random.Random(args.seed)
    grammar = Grammar(rng)
    end = time.time() + args.minutes * 60
    batches = lines_run = 0
    found = {"crash": 0, "hang": 0}
    while time.time() < end:
        lines = [grammar.line() for _ in range(args.lines)]
        kind, out = run_batch(args.kernel, lines, args.timeout, env)
        batches += 1
        lines_run += len(lines)
        if kind:
            found[kind] += 1
            stem = os.path.join(args.findings, f"{kind}-{args.seed}-{batches}")
            with open(stem + ".in", "w", encoding="latin-1") as f:
                f.write("\n".join(lines) + "\n")
            with open(stem + ".out", "wb") as f:
                f.write(out)
            print(f"{kind}: {stem}.in", flush=True)
    print(f"seed {args.seed}: {batches} kernel runs, {lines_run} command lines, "
          f"{found['crash']} crashes, {found['hang']} hangs", flush=True)


if __name__ == "__main__":
    sys.exit(main())
