# Native memory: copies, fills, the control-character rewrites, texts.
@file Logo Code/bytes.lgo
to poke :a :bytes
dolist [b :bytes] [db :a :b make "a sum :a 1]
end

to peek :a :n
local "out
make "out []
repeat :n [make "out lput eb :a :out make "a sum :a 1]
output :out
end
@end
> fload "bytes.lgo
> make "m malloc 64
> memset :m 513 8
> sendl peek :m 8
1 1 1 1 1 1 1 1
> poke :m [1 2 3 4]
> memcpy sum :m 8 :m 4
> sendl peek sum :m 8 4
1 2 3 4
# Lowest address first: a copy just above its source repeats its start.
> memcpy sum :m 1 :m 5
> sendl peek :m 8
1 1 1 1 1 1 1 1
> memcpy :m sum :m 8 0
> memcpy :m sum :m 8 -5
> memset :m 9 -1
> sendl peek :m 4
1 1 1 1
# Only tabs and whole carriage-return line-feed pairs survive.
> poke :m [97 13 10 98 10 7]
> replacchars :m 6
> sendl peek :m 6
97 13 10 98 127 127
> poke :m [10 13 9 0 200 13]
> replacchars :m 6
> sendl peek :m 6
127 127 9 127 200 127
> poke :m [13 10]
> replacchars :m 1
> sendl peek :m 2
127 10
> replacchars :m -3
> poke :m [97 10 98 10 99]
> sendl removelf :m 4
2
> sendl peek :m 5
97 98 98 10 99
> sendl removelf :m 0
0
# Texts: stored with their zero; read back as long words.
> ds :m "hello
> sendl peek :m 6
104 101 108 108 111 0
> sendl es :m
hello
> sendl esl :m 3
hel
> sendl esl :m 0
\
> sendl esl :m 9
hello
> sendl type es :m
7
> sendl type esl :m 2
7
> ds :m 1.5
> sendl es :m
1.5
> ds :m "
> sendl eb :m
0
> ds :m []
> sendl eb :m
0
> ds :m [a]
ds does not like [a] as input
> sendl esl :m -1
esl does not like -1 as input
> free :m
