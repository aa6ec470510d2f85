# In-place edits of lists that are held in more than one place: a list
# inside a procedure's body, the tail of a list that runs, a record, a list
# another Process runs. Every run reads the items as they are when it
# reaches them.
> make "inner [sendl "a setitem 2 :inner 5]
> define "sys "p [] (list "repeat 2 :inner)
> p
a
5
> setitem 2 :inner 6
> p
6
5
> make "l [sendl 1 sendl 2 sendl 3]
> repeat 2 [run :l setitem 2 bf bf :l 20]
1
2
3
1
20
3
> make "t bf bf :l
> repeat 2 [run :l setnth 1 :t 30 setitem 2 :l 10]
1
20
3
10
30
3
# Items appended to a list while it runs are run as well.
> make "g [sendl "x setnth count :g :g "sendl setnth count :g :g 7]
> repeat 2 [run :g]
x
7
x
7
7
> sendl count :g
16
# An edit that changes the kind of an item: a number, a list, a quoted
# word, a variable, a call.
> make "v "var
> define "sys "word7 [] [output "called]
> make "k [sendl "start]
> make "q 0
> repeat 6 [run :k make "q sum :q 1 setitem 2 :k item :q [3 [4] "q :v word7 (sum 1 2)]]
start
3
4
q
var
called
> make "c [sendl sum 1 2]
> make "q 0
> repeat 4 [run :c make "q sum :q 1 setitem 2 :c item :q [product difference list]]
3
2
-1
1 2
Too few items in [product difference list]
# Records: the list forms of "make", "rmake" and "rremove" change a list
# that runs.
> make "r [sendl "one rremove :r "sendl sendl "two sendl "three]
> run :r
one
three
> sendl :r
sendl "one rremove :r "sendl sendl "three
> make "r [sendl "a rmake :r "sendl 42 sendl "b]
> repeat 2 [run :r]
a
b
42
a
b
42
42
> sendl :r
sendl "a rmake :r "sendl 42 sendl "b sendl 42 sendl 42
> make "r [sendl "a make [r sendl] 43 sendl 42]
> run :r
a
43
> sendl :r
sendl "a make [r sendl] 43 sendl 43
# A list edited by one Process while another runs it.
> make "w [sendl 1]
> launch [repeat 3 :w] setitem 2 :w 2 setitem 2 :w 3 sendl "main
1
2
3
main
> make "w [sendl 1 sendl 1]
> launch [repeat 2 :w] setitem 4 :w 2 setitem 2 :w 3 setitem 4 :w 4 sendl "main
1
2
3
4
main
# Lists edited while "if", "loop", "dotimes" and "ask" run them.
> make "i [sendl 1 setitem 2 :i 2]
> repeat 2 [if true :i]
1
2
> make "n 0
> make "lp [make "n sum :n 1 if equal? :n 3 [setitem 11 :lp "output] sendl :n]
> define "sys "looping [] [loop :lp]
> sendl list "got looping
1
2
got 3
> make "d [sendl :j setitem 1 :d "! ]
> dotimes [j 3] :d
0
> evalstring "|make-object dog sys|
> make "a [sendl who setitem 2 :a "sender]
> repeat 2 [ask "dog :a]
dog
sys
# The edits survive the collector moving the lists about.
> make "e [sendl 1]
> repeat 3 [run :e setitem 2 :e sum 1 item 2 :e repeat 50 [make "junk makelist 200] recycle]
1
2
3
> define "sys "body [] [output [sendl 1]]
> make "e body
> repeat 2 [run body setitem 2 :e sum 1 item 2 :e recycle]
1
2
# The same items reached from a later start, and lists made afresh in a
# loop, each new one perhaps where a collected one was.
> make "l [sendl 1 sendl 2 sendl 3]
> run :l
1
2
3
> run bf bf :l
2
3
> run bf :l
I don't know what to do with 1
> run bf bf :l
2
3
> run bf [sendl sum 1 2]
I don't know what to do with 3
> make "n 0
> define "sys "kind [] [output "plain]
> repeat 6 [make "n sum :n 1 make "t ifelse equal? remainder :n 2 0 [(list "sendl :n)] [(list "sendl "kind "sendl "|"x|)] run :t recycle]
plain
x
2
plain
x
4
plain
x
6
> repeat 4 [make "n sum :n 1 define "sys "f [] (list "output :n) sendl f recycle]
7
8
9
10
> repeat 4 [make "n sum :n 1 define "sys "f ifelse equal? remainder :n 2 0 [[a]] [[]] (list "output :n) carefully [sendl f 5] [sendl errormessage] recycle]
11
I don't know what to do with 5
12
13
I don't know what to do with 5
14
