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
