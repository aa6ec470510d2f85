# The same list run in several objects, and run again after what its words
# mean there has changed: each run finds the words of the object it runs
# in, as they are at that moment.
> evalstring "|make-object dog sys|
> define "dog "kind [] [output "dog]
> define "sys "kind [] [output "plain]
> make "l [sendl kind]
> repeat 2 [run :l ask "dog :l askl "dog :l core-core "dog :l run :l]
plain
dog
dog
dog
plain
plain
dog
dog
dog
plain
> define "sys "viaprim [] [ask "dog [.prim [run :l] run :l]]
> viaprim
plain
dog
> define "sys "loader [] [repeat 2 [ask "dog :l object "dog evalstring (word "|to kind| char 10 "|output "loaded| char 10 "end) object "sys]]
> loader
dog
loaded
# In an object with its own namespace the same list reads infix operators,
# with the precedence the operator's binding has when the list runs.
> clone [] "calc
> copydef "sys "sendl "calc "sendl
> copydef "sys "repeat "calc "repeat
> copydef "sys "run "calc "run
> copydef "sys "copydef "calc "copydef
> copydef "sys "eraseproc "calc "eraseproc
> copydef "prim "+ "calc "+
> copydef "prim "* "calc "*
> make "m [sendl 2 * 3 + 4]
> repeat 2 [run :m ask "calc :m]
2
I don't know how to *
> ask "calc [repeat 3 [run :m copydef "prim "* "calc "+]]
10
24
24
> copydef "prim "+ "calc "+
> ask "calc [repeat 2 [run :m eraseproc "calc "+]]
10
6
I don't know how to +
> copydef "prim "+ "calc "+
> ask "calc [repeat 2 [run :m copydef "sys "list "calc "*]]
10
2
* needs more inputs
# The input count of a word changes between two runs of the same call:
# from none to two, from two to none, and between a primitive and a
# procedure.
> define "sys "later [] [output 0]
> define "sys "grow [] [repeat 2 [carefully [sendl later 1 2] [sendl errormessage] define "sys "later [a b] [output sum :a :b]]]
> grow
0
I don't know what to do with 1 in grow
3
> define "sys "shrink [] [repeat 2 [carefully [sendl list later 5 6] [sendl errormessage] define "sys "later [] [output "none]]]
> shrink
list needs more inputs in shrink
none 5
I don't know what to do with 6 in shrink
> define "sys "later [a b] [output list :a :b]
> define "sys "asprim [] [repeat 2 [sendl later 3 4 copydef "sys "product "sys "later]]
> asprim
3 4
12
> define "sys "toproc [] [repeat 2 [sendl later 3 4 define "sys "later [a b] [output list :b :a]]]
> toproc
12
4 3
# A procedure that replaces itself before calling itself.
> define "sys "self [n] [if equal? :n 0 [output 0] define "sys "self [n] [output list "new :n] output list :n self difference :n 1]
> sendl self 3
3 [new 2]
> sendl self 3
new 3
# A word that names an object takes one input and asks it; the count
# follows the word from procedure to object name and back.
> define "sys "pet [] [sendl "procedure]
> clone "sys "pet
> define "sys "erased [] [repeat 2 [carefully [pet [sendl who]] [sendl errormessage] eraseproc "sys "pet]]
> erased
procedure
I don't know what to do with [sendl who] in erased
pet
> define "sys "killed [] [repeat 2 [carefully [pet [sendl who] kill-object "pet] [sendl errormessage]]]
> killed
pet
I don't know how to pet in killed
> define "sys "made [] [repeat 2 [carefully [pet [sendl who]] [sendl errormessage] clone "sys "pet]]
> made
I don't know how to pet in made
pet
> define "sys "pet [] [sendl "again]
> define "sys "redefined [] [repeat 2 [carefully [pet [sendl who]] [sendl errormessage] define "sys "pet [] [sendl "again]]]
> eraseproc "sys "pet
> redefined
pet
again
I don't know what to do with [sendl who] in redefined
# Trace and break flags set through another name of the same definition.
> define "sys "TraceStart [o p d] [sendl string (list "start :o :p :d)]
> define "sys "TraceEnd [o p d f v] [sendl string (list "end :o :p :d :f :v)]
> define "sys "p [] [output "p1]
> copydef "sys "p "sys "q
> repeat 2 [sendl p trace "sys "q]
p1
[start sys p 1]
[end sys p 1 true [p1]]
p1
> repeat 2 [sendl q untrace "sys "p]
[start sys q 1]
[end sys q 1 true [p1]]
p1
p1
> bpt "sys "q
> repeat 2 [sendl p]
broken...
> co
p1
p1
# Definitions changed by another Process between two turns of a loop, and
# one list of procedures run by two Processes in two objects at once.
> launch [repeat 3 [sendl kind]] define "sys "kind [] [output "changed] define "sys "kind [] [output "again] sendl "main
plain
changed
again
main
> define "sys "kind [] [output "plain]
> define "sys "tell [] [repeat 3 [sendl list who kind]]
> define "sys "swap [] [define "dog "kind [] [output "dog2] define "sys "kind [] [output "plain2]]
> pask "dog [tell] 0 sendl list who kind swap sendl list who kind sendl list who kind
dog loaded
sys plain
dog loaded
dog dog2
sys plain2
sys plain2
> launch [repeat 2 [sendl kind eraseproc "sys "kind]] define "sys "kind [] [output "back] sendl "main
plain2
main
