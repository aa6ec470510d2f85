# "dotimes" and "dolist": the loop variable is bound for the loop only.
> dotimes [i 3] [sendl :i]
0
1
2
> sendl :i
i has no value
> dotimes [i 0] [sendl :i]
> dotimes [i sum 1 1] [sendl :i]
0
1
> dotimes [i 2.7] [send :i]
01
> dolist [x [a b c]] [sendl :x]
a
b
c
> dolist [x []] [sendl :x]
> dolist [x [[1 2] 3]] [sendl :x]
1 2
3
> sendl :x
x has no value
# A variable of the same name is put back after the loop.
> define "sys "outer [i] [dotimes [i 2] [send :i] sendl :i]
> outer "kept
01kept
> define "sys "listed [x] [dolist [x [p q]] [send :x] sendl :x]
> listed "kept
pqkept
# The variable is put back after an error too.
> define "sys "broken [i] [dotimes [i 5] [if equal? :i 2 [foo]] ]
> define "sys "wrap [i] [carefully [broken 9] [sendl :i]]
> wrap "mine
mine
# Bad control lists.
> dotimes "i [sendl 1]
dotimes does not like i as input
> dotimes [i] [sendl 1]
dotimes does not like [i] as input
> dotimes [i 2 j] [sendl 1]
dotimes does not like [j] as input
> dotimes [i -1] [sendl 1]
dotimes does not like -1 as input
> dolist [x 5] [sendl 1]
dolist does not like 5 as input
> dolist [x [a] y] [sendl 1]
dolist does not like [y] as input
> dotimes [i sendl 1] [sendl 2]
1
sendl didn't report anything to dotimes
