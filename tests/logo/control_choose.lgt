# "dispatch" and "selectq" choose a list to run.
> dispatch 1 [[sendl 1] [sendl 2]]
2
> dispatch 0 [[sendl 1] [sendl 2]]
1
> dispatch 2 [[sendl 1] [sendl 2]]
Item not found
> dispatch -1 [[sendl 1]]
dispatch does not like -1 as input
> dispatch 65536 [[sendl 1]]
dispatch does not like 65536 as input
> sendl dispatch 1 [[1] [2]]
2
> dispatch 0 [[] [sendl 2]]
# A chosen word is read as a list, as "run" reads one.
> dispatch 0 [sendl]
sendl needs more inputs
> selectq "b [a [sendl 1] b [sendl 2]]
2
> selectq "B [a [sendl 1] b [sendl 2]]
2
> selectq "z [a [sendl 1] b [sendl 2]]
> selectq 3 [1 [sendl "one] 3 [sendl "three]]
three
> sendl selectq "a [a [10] b [20]]
10
# Every element is compared with the key, lists as well.
> selectq [sendl 1] [a [sendl 1] [sendl 2]]
2
> selectq "a [a]
