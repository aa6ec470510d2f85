# "output" and "stop" met inside nested lists, loops, catches, other
# objects and locks: the procedure returns at once, and every binding,
# context and lock opened inside its body is put back.
> evalstring "|make-object dog sys|
> make "x "gx
> make "i "gi
> define "sys "fromask [] [ask "dog [repeat 3 [carefully [if true [output list who sender]] [sendl "caught]]]]
> sendl list fromask who
[dog sys] sys
> define "sys "fromloop [x] [dotimes [i 5] [let [k :i] if equal? :i 2 [output list :x :i :k]]]
> sendl fromloop 7
7 2
> sendl list :x :i
gx gi
> define "sys "fromlocal [] [local "x make "x "lx repeat 2 [dolist [i [a b]] [if equal? :i "b [stop]]]]
> fromlocal
> sendl list :x :i
gx gi
> define "sys "fromprot [] [unwind-protect [repeat 2 [output "body]] [sendl "cleanup]]
> sendl fromprot
body
> define "sys "fromprim [] [.prim [ask "dog [output who]]]
> sendl list fromprim who
dog sys
> define "sys "fromaskl [] [askl "dog [repeat 2 [output who]]]
> launch [repeat 3 [sendl "other]] sendl fromaskl sendl "main
other
dog
other
main
other
> define "sys "fromlock [] [lock [repeat 2 [stop]]]
> launch [repeat 3 [sendl "other]] fromlock sendl "main sendl "main
other
other
main
other
main
# A value given back where none is wanted, none where one is wanted, and
# a return out of a traced procedure from nested lists.
> define "sys "quiet [] [repeat 2 [if true [stop]]]
> sendl quiet
quiet didn't report anything to sendl
> define "sys "loud [] [ask "dog [if true [output 1]]]
> loud
I don't know what to do with 1
> define "sys "TraceStart [o p d] [sendl string (list "start :o :p :d)]
> define "sys "TraceEnd [o p d f v] [sendl string (list "end :o :p :d :f :v)]
> define "sys "deep [n] [if equal? :n 0 [ask "dog [repeat 2 [output "bottom]]] output deep difference :n 1]
> trace "sys "deep
> sendl deep 2
[start sys deep 1]
[start sys deep 2]
[start sys deep 3]
[end dog deep 3 true [bottom]]
[end sys deep 2 true [bottom]]
[end sys deep 1 true [bottom]]
bottom
> untrace "sys "deep
> define "sys "mixed [n] [if equal? :n 0 [stop] carefully [mixed difference :n 1] [] if equal? remainder :n 2 1 [output :n] sendl :n]
> mixed 4
2
4
> sendl mixed 3
2
3
# Recursion runs out of space no earlier than it always has, in each shape
# a call can take; the bindings it made are all put back.
> make "n "gn
> define "sys "d1 [n] [make "depth :n d1 sum :n 1]
> d1 1
Out of Space in d1
> sendl list not less? :depth 2998 :n
true gn
> define "sys "d2 [n] [make "depth :n output sum 1 d2 sum :n 1]
> sendl d2 1
Out of Space in d2
> sendl list not less? :depth 1764 :n
true gn
> define "sys "d3 [n] [make "depth :n if true [d3 sum :n 1]]
> d3 1
Out of Space in d3
> sendl not less? :depth 1874
true
> define "sys "d4 [n] [make "depth :n repeat 1 [run [d4 sum :n 1]]]
> d4 1
Out of Space in d4
> sendl not less? :depth 1304
true
> define "sys "d5 [n] [make "depth :n carefully [d5 sum :n 1] [sendl errormessage]]
> d5 1
Out of Space in d5
> sendl not less? :depth 1304
true
> define "sys "d6 [a b c d e] [make "depth :a local "x make "x 1 d6 sum :a 1 :b :c :d :e]
> d6 1 2 3 4 5
Out of Space in d6
> sendl list not less? :depth 1499 :x
true gx
> define "sys "d7 [n] [set "sys "depth :n ask "dog [d7 sum :n 1]]
> d7 1
Out of Space in d7
> sendl list not less? :depth 1499 who
true sys
> define "sys "d8 [n] [make "depth :n sendl list 1 first list d8 sum :n 1 2]
> d8 1
Out of Space in d8
> sendl not less? :depth 1304
true
> define "sys "d9 [n] [make "depth :n dotimes [i 1] [d9 sum :n 1]]
> d9 1
Out of Space in d9
> sendl list not less? :depth 1363 :i
true gi
> define "sys "d10 [n] [make "depth :n let [k 1] d10 sum :n 1]
> d10 1
Out of Space in d10
> sendl not less? :depth 2499
true
# The same in a launched Process, and in two Processes at once.
> launch [carefully [d1 1] [make "done errormessage]] waituntil [name? "done] sendl list :done not less? :depth 2997
Out of Space in d1 true
> make "done "no
> launch [carefully [sendl d2 1] [make "done errormessage]] d2 1
Out of Space in d2
> waituntil [not equal? :done "no] sendl list :done not less? :depth 1764
Out of Space in d2 true
