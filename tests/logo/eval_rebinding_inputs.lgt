# A primitive call whose inputs run a procedure that erases, redefines or
# copies over the word being called, or the procedure the call feeds:
# the call runs what the word names once its inputs are in.
> copydef "sys "sum "sys "plus
> define "sys "gone [] [eraseproc "sys "plus output 5]
> sendl plus 1 gone
I don't know how to plus
> sendl plus 1 2
I don't know how to plus
> copydef "sys "sum "sys "plus
> define "sys "aslist [] [define "sys "plus [a b] [output list :a :b] output 5]
> sendl list 9 plus first [1] aslist
9 [1 5]
> sendl plus 1 2
1 2
> eraseproc "sys "plus
# Nested: the inner call's word is changed by an input of the outer one.
> copydef "sys "sum "sys "add
> define "sys "tomul [] [copydef "sys "product "sys "add output 4]
> sendl add 1 add 2 tomul
8
> sendl add 2 3
6
> copydef "sys "sum "sys "add
> sendl add 1 first list add 2 tomul 0
8
# Inside a loop the change is seen from the next call on.
> copydef "sys "sum "sys "add
> define "sys "tosub [] [copydef "sys "difference "sys "add output 1]
> repeat 3 [sendl add 10 first list 1 tosub]
9
9
9
# The procedure taking the call's output is redefined, or erased.
> define "sys "outer [x] [output list "outer :x]
> define "sys "renew [] [define "sys "outer [x] [output list "new :x] output 1]
> sendl outer sum 1 renew
new 2
> define "sys "drop [] [eraseproc "sys "outer output 1]
> sendl outer sum 1 drop
I don't know how to outer
> sendl outer 1
I don't know how to outer
# Defined in the object the call runs in, halfway through the call.
> evalstring "|make-object beast sys|
> define "sys "kind [] [output "plain]
> define "sys "ownkind [] [define "beast "kind [] [output "beastly] output 3]
> ask "beast [repeat 2 [sendl list sum 1 ownkind kind]]
4 beastly
4 beastly
> ask "beast [repeat 2 [sendl kind eraseproc "beast "kind]]
beastly
plain
# "if" whose condition changes the procedure in its list, or "if" itself.
> define "sys "yes [] [sendl "yes]
> define "sys "changeyes [] [define "sys "yes [] [sendl "changed] output "true]
> if changeyes [yes]
changed
> copydef "sys "if "sys "keepif
> define "sys "torepeat [] [copydef "sys "repeat "sys "if output 2]
> if torepeat [sendl "twice]
twice
twice
> copydef "sys "keepif "sys "if
> define "sys "noif [] [eraseproc "sys "if output "true]
> if noif [sendl "ran]
I don't know how to if
> copydef "sys "keepif "sys "if
> if equal? 1 1 [if equal? 1 1 [sendl sum 1 first list 2 changeyes]]
3
