# "goto" object word sets a break on the word's next call and leaves the
# loop; the break loop opens before the call and "co" makes the call.
> define "sys "p [x] [sendl :x]
> goto "sys "p
> p 1
broken...
> sendl :x
1
> co
1
# A break fires once.
> p 2
2
# A break on a primitive opens before the primitive runs.
> goto "sys "sendl
> sendl 5
broken...
> sendl "inbreak
inbreak
> co
5
> sendl 6
6
# "goto" typed in a pause loop also leaves it.
> define "sys "r [] [pause sendl "resumed p 3]
> r
paused...
> goto "sys "p
resumed
broken...
> co
3
# Errors in the break loop are shown and the loop goes on.
> goto "sys "p
> p 4
broken...
> foo
I don't know how to foo in p
> co
4
> goto "nosuch "p
goto does not like nosuch as input
> goto "sys "undefinedword
goto does not like undefinedword as input
