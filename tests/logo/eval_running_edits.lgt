# A list edited while it runs: tokens not yet reached run as edited,
# tokens already run are not run again; the same for a procedure whose
# body is a list held in a variable.
> make "l [sendl "one setitem 4 :l "two sendl "three]
> run :l
one
three
> sendl :l
sendl "one setitem two :l "two sendl "three
> make "body [sendl "a sendl "b sendl "c]
> define "sys "edit [] [setitem 3 :body "z output 1]
> make "l [sendl sum 1 edit sendl "x]
> run :l
2
x
> run :body
a
I don't know how to z
> make "b [sendl "first setitem 8 :b "changed sendl "last]
> define "sys "selfedit [] :b
> selfedit
first
last
> selfedit
first
last
> repeat 2 [make "r [1 2 3] sendl sum first :r first bf :r setitem 2 :r 10]
3
11
> make "n [sendl sum 1 2 setitem 3 :n 40]
> repeat 2 [run :n]
3
42
# Trace and break flags changed from inside the call they concern.
> define "sys "TraceStart [o p d] [sendl string (list "start :o :p :d)]
> define "sys "TraceEnd [o p d f v] [sendl string (list "end :o :p :d :f :v)]
> define "sys "offtrace [n] [untrace "sys "offtrace output sum :n 1]
> trace "sys "offtrace
> sendl offtrace 1
[start sys offtrace 1]
2
> sendl offtrace 2
3
> define "sys "ontrace [n] [trace "sys "ontrace output sum :n 1]
> sendl sum ontrace 1 ontrace 2
[end sys ontrace 1 true [2]]
[start sys ontrace 1]
[end sys ontrace 1 true [3]]
5
> untrace "sys "ontrace
> define "sys "setbreak [] [bpt "sys "sum output 1]
> sendl product 2 sum 1 setbreak
4
> sendl sum 1 1
broken...
> co
2
# A break point met in a launched Process: the prompt's lines run there,
# the other Processes wait until it goes on.
> define "sys "work [x] [repeat 2 [sendl product :x sum 1 2] sendl "done]
> bpt "sys "product
> launch [work 5] repeat 3 [sendl "main]
broken...
> sendl list "at :x
at 5
main
> launch [sendl "other] sendl sum 1 first list 2 3
other
main
3
main
> co
15
> repeat 3 [sendl "tick]
tick
15
tick
tick
done
> sendl :x
x has no value
> co
> repeat 4 [sendl "tock]
tock
tock
tock
tock
