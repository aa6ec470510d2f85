# Inputs of every kind, and calls of primitives whose inputs are all
# literals, quoted words and variables, as inputs of another word: the
# values, and the errors with the words they name.
> make "k 4
> sendl (list 1 "a :k [b c] sum :k 1 difference 10 :k "true)
1 a 4 [b c] 5 6 true
> define "sys "inner [x] [output sum :x difference :x 1]
> sendl inner 3
5
> sendl make "y 1
make didn't report anything to sendl
> sendl sum :nothere 1
nothere has no value
> sendl sum "a 1
sum does not like a as input
> sendl sum 1
sum needs more inputs
> sendl difference 5
difference needs more inputs
> sendl first sum first [7] 1
8
> sendl inner :nothere
nothere has no value
> sendl 3 sum 1 2
3
I don't know what to do with 3
> make "z 0
> sendl sum :z first [9]
9
# A break point on such a primitive stops the call before it runs, once.
> bpt "sys "difference
> sendl sum 1 difference 5 2
broken...
> co
4
> sendl sum 1 difference 5 2
4
# Such a call failing inside a procedure, caught there: the procedure's
# own call goes on with its inputs, and its caller with its name.
> define "sys "tries [x] [carefully [sendl list :x sum :x "b] [sendl errormessage] sendl list :x difference :x 1]
> tries 5
sum does not like b as input in tries
5 4
> define "sys "outer [y] [output list tries :y sum :y :y]
> sendl outer 2
sum does not like b as input in tries
2 1
tries didn't report anything to list in outer
> define "sys "deep [n] [if equal? :n 0 [output sum :n "c] output deep difference :n 1]
> carefully [sendl deep 20] [sendl errormessage]
sum does not like c as input in deep
> sendl (list sum 1 2 difference 9 4 sum :k 1)
3 5 5
# An input name that is not a word refuses the call, whether it comes first
# or after names already bound: every variable keeps its value.
> make "a "outer make "b "outer2
> define "sys "first.bad [[a] b] [output :a]
> sendl first.bad 1 2
I don't know how to first.bad
> define "sys "last.bad [a b 5] [output :a]
> define "sys "caller [a] [output list last.bad :a 2 3 :a]
> sendl caller 7
I don't know how to last.bad in caller
> sendl (list :a :b)
outer outer2
> sendl last.bad 1 2 3
I don't know how to last.bad
> sendl (list :a :b)
outer outer2
