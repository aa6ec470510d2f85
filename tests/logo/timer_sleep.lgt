# "timer" counts tenths of a second from "resett" (or the start).
> resett sendl timer
0
> resett wait 5 sendl timer
~ ([5-9]|[1-4][0-9])
> resett sleep 300 sendl timer
~ ([3-9]|[1-3][0-9])
> sendl number? timer
true
# "sleep" stops the whole kernel; a negative interval is refused.
> sleep 0 sendl "awake
awake
> sleep -1
sleep does not like -1 as input
> sleep "x
sleep does not like x as input
