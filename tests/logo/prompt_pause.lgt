# "pause" opens a prompt loop inside the running procedure: its lines see
# the procedure's inputs, and "co" lets the procedure go on.
> define "sys "p [x] [sendl "before pause sendl "after sendl :x]
> p 7
before
paused...
> sendl :x
7
> sendl sum :x 1
8
# An error at the pause prompt is shown, and the loop goes on.
> foo
I don't know how to foo in p
>
> co
after
7
> sendl :x
x has no value
# "stop" at the pause prompt leaves the procedure, abandoning the loop.
> p 8
before
paused...
> stop
> sendl "top
top
# "output" leaves it with a value.
> define "sys "q [] [pause output 1]
> sendl q
paused...
> output 5
5
# A pause at the top level.
> pause
paused...
> sendl "inside
inside
> co
> sendl "out
out
# Pauses nest.
> pause
paused...
> pause
paused...
> co
> co
> sendl "done
done
# "co" inside a protected run still ends the pause, after the line.
> define "sys "pp [] [pause sendl "after]
> pp
paused...
> carefully [co] [sendl "no] sendl "rest
rest
after
> pp
paused...
> unwind-protect [co] [sendl "clean] sendl "rest
clean
rest
after
> pp
paused...
> unwind-protect [sendl 1] [co]
1
after
