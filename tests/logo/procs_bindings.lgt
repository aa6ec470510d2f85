# A launched Process starts with copies of the launcher's inputs and
# locals; each then changes only its own.
> define "sys "spawn [a] [let [b 10] launch [make "a 99 sendl :b sendl :a] make "b 20 sendl :a sendl :b]
> spawn 1
10
1
99
20
> sendl :a
a has no value
# The ended Process's bindings went with it: the next Process in its slot
# does not see them.
> pask "sys [carefully [sendl :a] [sendl errormessage]] 0
a has no value
# "#" adds numbers and the values of the words that name them.
> make "a 2 make "b 3
> sendl # [1 2 3]
6
> sendl # [a b 4]
9
> sendl # []
0
> sendl # [a zz]
zz has no value
> sendl # [1 [2]]
\# does not like [2] as input
> make "w "x
> sendl # [w]
\# does not like x as input
> sendl # "a
\# does not like a as input
