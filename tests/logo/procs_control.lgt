# Pausing, resuming and stopping by number.
> launch [loop [sendl "a]]
a
> sendl paused? 1
false
a
> pause# 1 sendl paused? 1
true
> sendl 0
0
> resume# 1 sendl paused? 1
a
false
a
# The first Process and unknown numbers are left alone.
> pause# 0 pause# 77 sendl paused? 0
a
a
false
a
> pstop# 1
> sendl paused? 1
false
# A Process that pauses itself stops at once and goes on where it was.
> launch [sendl 1 pause# pwho sendl 2]
1
> sendl paused? 2
false
> sendl paused? 2
true
> resume# 2
2
# A stop is "Stopped." in the Process that is stopped.
> launch [unwind-protect [loop [sendl "b]] [sendl errormessage]]
b
> pstop# 3
Stopped.
> sendl 9
9
# A paused Process stops when it is resumed.
> launch [loop [sendl "c]]
c
> pause# 4 pstop# 4 sendl "x
x
> resume# 4 sendl "y
y
# Inside "lock" the stop waits for the end of the list.
> launch [lock [pstop# pwho sendl "e sendl "f] sendl "g]
e
f
> sendl 10
10
# "carefully" does not rescue a stopped Process.
> launch [carefully [loop [sendl "h]] [sendl "rescued]]
h
> pstop# 6 sendl 11
11
> sendl 12
12
