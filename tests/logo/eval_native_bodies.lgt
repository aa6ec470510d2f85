# "if" decided inside procedure bodies, nested, with "stop", "output", an
# error or a recursive call as the first instruction of its list.
> define "sys "f [n] [if less? :n 1 [output 0] if equal? :n 5 [stop] output f difference :n 1]
> sendl f 3
0
> sendl f 7
f didn't report anything to output in f
> define "sys "s [] [if true [if true [stop]] sendl "never]
> s
> define "sys "o [] [if true [if true [output 1 sendl "never]] output 2]
> sendl o
1
> define "sys "e [] [if true [if true [if true [sendl first []]]]]
> e
first does not like [] as input in e
> define "sys "k [n] [if greater? :n 0 [if true [sendl sum 1 first list k difference :n 1 0]] output :n]
> sendl k 3
1
2
3
3
> repeat 3 [if true [if true [if true [make "z sum :z first list 2 3]]]]
z has no value
> make "z 0 repeat 3 [if true [if true [if true [make "z sum :z first list 2 3]]]]
> sendl :z
6
# Recursion from within nested lists of "if" runs out of space and the
# next line runs.
> define "sys "g [n] [if greater? :n 0 [if greater? :n 0 [if greater? :n 0 [g difference :n 1]]]]
> g 50000
Out of Space in g
> define "sys "h [n] [if greater? :n 0 [if true [output h difference :n 1]] output :n]
> sendl h 50000
Out of Space in h
> sendl h 100
0
