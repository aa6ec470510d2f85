# Inputs nested far deeper than the ValueStack may grow: the growth stops
# with Out of Space wherever the stack grows, while inputs are still being
# collected, and the next lines run as usual.
> make "l [true] repeat 11000 [make "l fput "not :l]
> sendl run :l
Out of Space
> sendl "after
after
> make "s [1] repeat 8200 [make "s fput 1 :s make "s fput "sum :s]
> sendl run :s
Out of Space
> sendl count :s
16401
# Nesting well inside the limit still runs.
> make "l [true] repeat 3000 [make "l fput "not :l]
> sendl run :l
true
# Procedures whose first instruction calls the next one, with inputs that
# are values or primitive calls, as deep as the stack allows.
> define "sys "fall [n] [fall :n]
> fall 1
Out of Space in fall
> define "sys "dive [n] [make "x sum 1 dive first list :n 2]
> dive 1
Out of Space in dive
> define "sys "leap [n] [if less? :n 1 [leap :n]]
> leap 0
Out of Space in leap
> sendl "after
after
# The depth Out of Space comes at, when the calls that recurse take
# primitive calls of values among their inputs, under "if" or not: the
# native calls grow the stack where the machine's steps would.
> define "sys "deep [n] [make "d :n make "x sum 1 deep sum :n 1]
> deep 1
Out of Space in deep
> sendl :d
1666
> define "sys "deep2 [n] [make "d :n if less? 0 :n [make "x sum 1 deep2 sum :n 1]]
> deep2 1
Out of Space in deep2
> sendl :d
1250
> define "sys "deep3 [n] [make "d :n make "x first list deep3 sum :n 1 2]
> deep3 1
Out of Space in deep3
> sendl :d
1499
