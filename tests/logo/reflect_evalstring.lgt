# Loading definitions from text: every definition is made, every other line
# passed over; the text may be longer than a word.
> evalstring (word "|to sq3 :n| char 10 "|output product :n :n| char 10 "end)
> sendl sq3 3
9
> evalstring (word "|sendl "ran| char 10 "|to q1| char 10 "|output 1| char 10 "end char 10 "|sendl "ran|)
> sendl q1
1
> make "long (word "|to longer :firstinputname :secondinputname| char 10 "|output sentence :firstinputname :secondinputname| char 10 "end)
> sendl greater? count :long 64
true
> evalstring :long
> sendl string longer "a "b
[a b]
> evalstring (word "|define dq [n] [output sum :n :n]|)
> sendl dq 4
8
> evalstring "||
> evalstring 5
> evalstring [to x]
evalstring does not like [to x] as input
# "evalcore": only to ... end blocks, into one object, never redefining.
> evalstring "|make-object lib sys|
> make "two (word "|to p1| char 10 "|output 1| char 10 "end char 10 "|to p2| char 10 "|output 2| char 10 "end)
> evalcore "lib :two
> sendl string proclist
[p1 p2]
> sendl defined? "lib "p1
true
> sendl defined? "sys "p1
false
> eraseproclist "lib
> sendl defined? "lib "p1
false
> sendl string proclist
[]
> evalcore "lib :two
> sendl string proclist
[p1 p2]
> evalcore "lib :two
p1 is already used
> sendl string proclist
[]
> eraseproclist "lib
> sendl defined? "lib "p2
true
> eraseproc "lib "p1
> evalcore "lib :two
p2 is already used
> sendl string proclist
[p1]
> evalcore "lib (word "|to p3| char 10 "|output [1| char 10 "end)
missing ] in p3
> sendl defined? "lib "p3
true
> sendl string proclist
[p3]
> evalcore "lib "||
> sendl string proclist
[]
> evalcore "nobody :two
evalcore does not like nobody as input
> evalcore "lib [to x]
evalcore does not like [to x] as input
# Definitions loaded after a make-object line belong to that object.
> evalstring (word "|to inlib| char 10 "end)
> sendl defined? "lib "inlib
true
> sendl defined? "sys "inlib
false
