# A Process that sleeps between turns is passed over, but one asked to
# stop gets its turn at once and ends; a paused one ends only once it is
# resumed.
> sendl availprocess? 38
true
> setdelay 100000
> launch [make "pid pwho sendl "first sendl "never]
> repeat 3 [sendl "m]
m
m
m
> sendl list availprocess? 38 availprocess? 37
false true
> pstop# :pid
> repeat 2 [sendl "m]
m
m
> sendl availprocess? 38
true
> launch [make "pid pwho sendl "first sendl "never]
> pause# :pid
> pstop# :pid
> repeat 2 [sendl "m]
m
m
> sendl list paused? :pid availprocess? 38
true false
> resume# :pid
> sendl "m
m
> sendl availprocess? 38
true
> setdelay -1
# Turns around loops: after every instruction inside "repeat", "dotimes",
# "if", a procedure body or a recursion, each other Process that may run
# gets one turn, in ring order; a paused Process is passed over until it
# is resumed, and one launched inside a loop runs right after its
# launcher's instruction.
> define "sys "count3 [tag] [dotimes [i 3] [sendl word :tag :i]]
> define "sys "down [tag n] [if equal? :n 0 [stop] sendl word :tag :n down :tag difference :n 1]
> launch [count3 "a] launch [down "b 3] repeat 3 [if true [sendl "m]]
a0
a1
m
b3
a2
m
b2
m
b1
> launch [repeat 4 [sendl "p]] pause# pwho repeat 2 [sendl "m]
p
p
m
p
m
p
> launch [make "qid pwho count3 "q] pause# :qid repeat 2 [sendl "m] resume# :qid repeat 2 [sendl "m]
m
m
q0
m
q1
m
q2
> define "sys "spawn [] [repeat 2 [launch [sendl "child] sendl "parent]]
> spawn
child
parent
child
parent
> launch [make "xid pwho loop [sendl "x pause# pwho]] repeat 3 [sendl "m resume# :xid]
m
x
m
x
m
x
> pstop# :xid
> sendl "alone
alone
> launch [repeat 2 [sendl "one]] launch [sendl "two] launch [repeat 3 [sendl "three]] sendl "m sendl "m
one
two
one
three
m
three
m
three
