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
