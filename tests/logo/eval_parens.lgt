# Parentheses: n-ary calls with any number of inputs, grouping otherwise.
> sendl (sum 1 2 3 4)
10
> sendl (sum 5)
5
> sendl sum 1 2
3
> (sum)
sum needs more inputs
> sendl (sum 1 2
3
> (sendl 1 2)
1
Too much inside ()'s
> sendl (1)
1
> sendl ((2))
2
> sendl )
) in wrong place
> )
) in wrong place
> sendl (list 1 (sum 2 3) [4])
1 5 [4]
> sendl (sum 1 sendl 2)
2
sendl didn't report anything to sum
> sendl (sendl 1)
1
( didn't report anything to sendl
