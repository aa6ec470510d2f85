# "ppause" and "lock" keep the current Process running alone.
> launch [loop [sendl "d]]
d
> ppause repeat 3 [sendl 0]
0
0
0
> sendl 1
1
> pcontinue sendl 2
d
2
d
> lock [repeat 3 [sendl 0]]
0
0
0
d
# "unlock" lets the others in for its own list only.
> lock [sendl 1 unlock [sendl 2 sendl 3] sendl 4]
1
2
d
3
d
4
d
# An error inside "lock" puts the flag back.
> carefully [lock [sendl 5 sendl quotient 1 0]] [sendl errormessage]
5
Cannot divide by zero
d
d
> sendl lock [7]
I don't know what to do with 7
> sendl 6
6
d
