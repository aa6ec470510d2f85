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
