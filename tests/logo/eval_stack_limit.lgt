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
