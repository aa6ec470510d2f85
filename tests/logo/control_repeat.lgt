# "repeat" and "loop".
> repeat 3 [sendl "hi]
hi
hi
hi
> repeat 2.9 [sendl "r]
r
r
> repeat 0 [sendl "never]
> repeat -1 [sendl "r]
repeat does not like -1 as input
> repeat "x [sendl "r]
repeat does not like x as input
> repeat 2 [repeat 2 [send "a] sendl "b]
aab
aab
> repeat 2 [1]
I don't know what to do with 1
# "output" and "stop" inside "repeat" and "loop" leave the whole procedure.
> define "sys "first3 [] [repeat 5 [sendl 1 output 7] sendl "never]
> sendl first3
1
7
> define "sys "count3 [] [dotimes [i 10] [if equal? :i 3 [stop] sendl :i]]
> count3
0
1
2
> define "sys "looper [] [loop [sendl "once output "done]]
> sendl looper
once
done
# A body of primitive commands: each round begins at the list's first
# instruction, and a command's output is still an error there.
> make "n 0 repeat 4 [make "n sum :n 1 send :n] sendl "|
1234
> repeat 2 [make "n sum :n 1 sum :n 1]
I don't know what to do with 6
> sendl :n
5
> define "sys "inner [] [repeat 3 [make "n difference :n 1] output :n]
> sendl inner
2
> repeat 2 [repeat 3 [make "n sum :n 1] send :n] sendl "|
58
> repeat 3 [if less? :n 10 [make "n sum :n 1 send :n]] sendl "|
910
> carefully [repeat 5 [make "n sum :n 1 make "n quotient :n difference 12 :n]] [sendl errormessage]
Cannot divide by zero
> sendl :n
12
> repeat 2 [wait 0 send "w] sendl "|
ww
# Edits of the running list in place: the next instruction and the next
# round read the list as it is then.
> make "b [send 1 setitem 2 :b 7 send 3]
> repeat 3 :b sendl "|
137373
> make "c [setitem 10 :c sum item 10 :c 1 send 1]
> repeat 3 :c sendl "|
234
# Another Process gets its turn after every instruction of the body,
# primitive commands among them, and after the round's last one.
> launch [loop [send "b]] repeat 2 [make "n 1 send "a] sendl "|
bbabbabb
b
> pstop# 1
> sendl "done
done
