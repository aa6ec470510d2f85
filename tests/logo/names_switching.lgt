# A name read again and again while other Processes take their turns in
# between: an input of a procedure in one Process, the global in another,
# each Process finding its own binding at every read.
> make "x "global
> define "sys "asinput [x] [repeat 4 [sendl list "input :x make "x sum :x 1]]
> launch [asinput 10] repeat 4 [sendl list "top :x]
input 10
top global
top global
input 11
top global
top global
input 12
> sendl :x
global
input 13
> define "sys "grow [] [repeat 4 [sendl list "grow :x make "x word :x "!]]
> launch [grow] asinput 1
grow global
input 1
grow global!
input 2
grow global!!
input 3
grow global!!!
input 4
> sendl :x
global!!!!
# A global made, cleared and made again between two reads.
> define "sys "remade [] [repeat 3 [carefully [sendl :y] [sendl errormessage] make "y "made clearname "sys "y carefully [sendl :y] [sendl errormessage] make "y "again]]
> remade
y has no value in remade
y has no value in remade
again
y has no value in remade
again
y has no value in remade
# ... and cleared by another Process between the reads of this one.
> launch [repeat 3 [make "y sum 1 first list 1 2 clearname "sys "y]] repeat 3 [carefully [sendl :y] [sendl errormessage]]
2
2
2
# A local made in the loop, in two Processes at once.
> define "sys "locals [y] [repeat 3 [sendl :y local "z make "z :y]]
> launch [locals 1] locals 2
1
2
1
2
1
2
# make replaces a variable's value with a list it shares, or its own.
> make "a [1 2] make "b :a make "a 5
> sendl :b
1 2
> make "a :b make "b 0
> sendl :a
1 2
> make "a first list :a 9
> sendl :a
1 2
# An object's variable made and killed with the object while a list
# runs in it: the next read finds the sender's.
> make "gv "sysval
> clone "sys "kid
> ask "kid [make "gv "kidval]
> define "sys "killkid [] [kill-object "kid output 1]
> ask "kid [repeat 2 [carefully [sendl list :gv sum 1 killkid :gv] [sendl errormessage]]]
kidval 2
Stopped.
> sendl :gv
sysval
# All globals cleared from an input of a call that reads them, and made
# again between two reads.
> make "a 1 make "b 2
> define "sys "wipe [] [clearnames "sys output 5]
> repeat 2 [carefully [sendl (list :a sum wipe 1 :b)] [sendl errormessage] make "a 3 make "b 4]
b has no value
b has no value
> define "sys "remadeall [] [repeat 3 [carefully [sendl sum :c 1] [sendl errormessage] make "c 10 clearnames "sys make "c 20]]
> remadeall
c has no value in remadeall
21
21
# The global written past a local of the same name from inside the call
# that reads the local.
> make "g 1
> define "sys "bump [] [gmake "g sum gthing "g 1 output gthing "g]
> define "sys "shadowed [g] [repeat 2 [sendl list :g bump] sendl :g]
> shadowed 100
100 2
100 3
100
> sendl :g
3
> define "sys "deref [] [make thing "p sum 1 first list thing thing "p 0 output thing "q]
> make "p "q make "q 5
> repeat 2 [sendl list :q deref]
5 6
6 7
