# Processes take turns one instruction at a time, in ring order: a new
# Process runs right after the one that launched it.
> launch [loop [sendl 1]] launch [loop [sendl 2]]
1
2
1
# After each instruction of the line, and after the line's last one, every
# other Process gets one turn.
> repeat 3 [sendl 0]
0
2
1
0
2
1
0
2
1
2
1
> sendl pwho
0
2
1
# A stopped Process ends at its next turn; the first one is never stopped.
> pstop# 1 pstop# 2 pstop# 0
2
> sendl 5
5
# "pask" runs in the named object and hands over its message.
> pask "sys [sendl startup-message] [hello there]
hello there
> sendl startup-message
\
> clone "sys "thing
> pask "thing [sendl who sendl sender sendl pwho] 0
thing
> sendl 7
7
thing
> pask "nobody [] 0
pask does not like nobody as input
# A word is read as the list; Processes are numbered in order of creation.
> launch "|sendl 8|
8
4
# An error ends only the Process it happens in, and is not shown.
> launch [sendl quotient 1 0 sendl "never]
> launch [sendl "other]
other
> sendl "still
still
