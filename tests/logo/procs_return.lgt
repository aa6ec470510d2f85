# Returning from a procedure puts back every name its frame bound: inputs
# changed by make, inputs named twice, locals added on the way.
> make "n "global
> define "sys "down [n] [if less? :n 1 [output :n] make "n difference :n 1 output sum 1 down :n]
> sendl down 4
4
> sendl :n
global
> make "a "outer
> define "sys "dup [a a] [sendl :a make "a "inner output :a]
> sendl dup 1 2
2
inner
> sendl :a
outer
> make "y "kept
> define "sys "withlocal [x] [local "y make "y sum :x 1 output :y]
> sendl list withlocal 1 :y
2 kept
> define "sys "withlet [x] [let [y 5 z 6] output (list :x :y :z)]
> sendl list withlet 1 :y
[1 5 6] kept
> sendl list name? "x name? "z
false false
# Lists given and made: the old values go back whole.
> make "l [a b]
> define "sys "grow [l] [make "l fput 1 :l output :l]
> sendl grow [x]
1 x
> sendl :l
a b
# The caller's call goes on where it was, with its own word in errors.
> define "sys "word.out [] [output "x]
> sendl (list word.out 1 word.out)
x 1 x
> sendl sum word.out 1
sum does not like x as input
> define "sys "outer.call [] [output sum 1 word.out]
> sendl outer.call
sum does not like x as input in outer.call
# A procedure that ends or stops where a value is wanted is named.
> define "sys "stops [] [stop]
> define "sys "ends [] [make "q 1]
> sendl stops
stops didn't report anything to sendl
> sendl sum 1 ends
ends didn't report anything to sum
> define "sys "caller [] [output stops]
> sendl caller
stops didn't report anything to output in caller
# In an object with its own namespace an infix operator may follow the
# value a procedure hands back.
> clone [] "calc
> copydef "sys "sendl "calc "sendl
> copydef "prim "+ "calc "+
> copydef "sys "output "calc "output
> copydef "sys "sum "calc "sum
> define "calc "three [] [output 3]
> define "calc "plus [a] [output :a + three + 1]
> ask "calc [sendl three + 1]
4
> ask "calc [sendl sum three + 1 three]
7
> ask "calc [sendl plus three + 2]
9
# From inside loops and restore frames the return runs their routines:
# loop variables, the lock and the caller's names come back.
> make "i "outer
> define "sys "findbig [l] [dolist [i :l] [if greater? :i 2 [output :i]] output "none]
> sendl list findbig [1 5 2] :i
5 outer
> sendl list findbig [1 2] :i
none outer
> define "sys "nth [n] [dotimes [i 10] [repeat 2 [if equal? :i :n [output :i]]] output "none]
> sendl list nth 4 :i
4 outer
> define "sys "locked [] [lock [output 4]]
> sendl locked
4
> define "sys "held [] [lock [dotimes [i 3] [if equal? :i 1 [stop]]] sendl "never]
> held
> sendl :i
outer
# A procedure entered through a break returns as any other.
> define "sys "dbl [x] [output sum :x :x]
> goto "sys "dbl
> sendl dbl 3
broken...
> co
6
> sendl dbl 4
8
