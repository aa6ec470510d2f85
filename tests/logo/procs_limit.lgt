# Forty Processes can exist, the first included; a forty-first cannot.
> repeat 39 [launch [waituntil [false]]]
> sendl availprocess? 0
false
> launch [sendl 1]
I can't start a new process
> pask "sys [] 0
I can't start a new process
# The stopped Process's slot is free again once it has ended.
> pstop# 39 sendl availprocess? 0 sendl availprocess? 1
true
false
> launch [sendl "new]
new
> sendl availprocess? -1
true
