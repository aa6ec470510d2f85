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
