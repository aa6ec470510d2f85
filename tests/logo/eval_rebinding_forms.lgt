# A word changed by a procedure that a control form runs to compute one
# of the word's own inputs: the call runs what the word names once its
# inputs are in, whichever form ran the change.
> define "sys "mul [] [copydef "sys "product "sys "plus output 5]
> define "sys "lst [] [evalstring "|define plus [a b] [output list :a :b]| output 5]
> copydef "sys "sum "sys "plus
> sendl plus 2 run [mul]
10
> copydef "sys "sum "sys "plus
> sendl plus 2 ask "sys [mul]
10
> copydef "sys "sum "sys "plus
> sendl plus 2 ifelse false [0] [lst]
2 5
> copydef "sys "sum "sys "plus
> sendl plus 2 first list run [lst] 0
2 5
> copydef "sys "sum "sys "plus
> repeat 3 [sendl plus 1 plus 2 run [mul]]
10
10
10
> define "sys "gone [] [eraseproc "sys "plus output 5]
> sendl plus 2 ask "sys [gone]
I don't know how to plus
> sendl plus 2 3
I don't know how to plus
# The same with a procedure replaced by a primitive of the same count.
> define "sys "two [a b] [output list :a :b]
> define "sys "toprim [] [copydef "sys "difference "sys "two output 2]
> sendl two 10 run [toprim]
8
> sendl two 10 2
8
> define "sys "two [a b] [output list :a :b]
> repeat 2 [sendl two 10 toprim]
8
8
# A procedure erased while it recurses, and the call trace turned on and
# off around the calls of a loop.
> define "sys "r [n] [if equal? :n 2 [eraseproc "sys "r] if greater? :n 0 [sendl :n r difference :n 1]]
> r 4
4
3
2
I don't know how to r in r
> define "sys "sq [n] [output product :n :n]
> make "on "false
> define "sys "tr [n] [repeat 3 [sendl sq :n make "on not :on systemtrace :on]]
> tr 3
9
sys sq
9
9
> systemtrace false
# A word found whatever its case, and words made at run time and stored
# into a list that runs again.
> define "sys "kind [] [output "plain]
> make "k [sendl Kind sendl KIND]
> repeat 2 [run :k define "sys "KinD [] [output "folded]]
plain
plain
folded
folded
> define "sys "x12 [] [output 5]
> define "sys "x13 [a] [output sum :a 1]
> make "m (list "sendl (word "x 1 2) 7)
> repeat 3 [carefully [run :m] [sendl errormessage] setitem 2 :m (word "x 1 3)]
5
I don't know what to do with 7
8
8
> make "m2 (list "sendl (word "x 1 2))
> repeat 2 [run :m2 define "sys (word "x 1 2) [] [output "remade]]
5
remade
