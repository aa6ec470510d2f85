# "waituntil" tests its condition again after the others have had turns.
> make "go "false make "done "false
> launch [waituntil [:go] sendl "woke make "done "true]
> sendl "before
before
> make "go "true waituntil [:done] sendl "after
woke
after
> waituntil [1]
1 is not true or false
> waituntil [sendl 1]
1
sendl didn't report anything to waituntil
> waituntil []
[] is not true or false
> waituntil "true
# "wait" keeps a launched Process from its turns while the others run.
> make "flag "false
> launch [wait 1 sendl "late make "flag "true]
> sendl "early waituntil [:flag] sendl "end
early
late
end
# Alone, the first Process sleeps.
> wait 0 wait 1 sendl "slept
slept
> wait -1
wait does not like -1 as input
> wait 21474837
wait does not like 21474837 as input
> wait "x
wait does not like x as input
