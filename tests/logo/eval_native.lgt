# Primitive calls nested in one another as commands and inputs: the
# values, the errors with the words they name, and a call that meets a
# procedure among its inputs after others were taken.
> make "n 1
> repeat 3 [make "n sum :n product :n 2]
> sendl :n
27
> make "l [3 1 2]
> make "b fput first :l fput last :l []
> sendl :b
3 2
> define "sys "five [] [output 5]
> sendl list 1 sum 2 five
1 7
> make "m sum first :l five
> sendl :m
8
> make "m sum first :l nosuch
I don't know how to nosuch
> make "m sum first :l "a
sum does not like a as input
> make "m sum first []
first does not like [] as input
> make "m sum first :l
sum needs more inputs
> make "m sum :gone 1
gone has no value
> sum 1 2
I don't know what to do with 3
> make "m list sendl 4 5
4
sendl didn't report anything to list
# A procedure among the inputs redefines the primitive word being called:
# the call runs the definition found once its inputs are in.
> copydef "sys "sum "sys "plus
> define "sys "swap [] [copydef "sys "difference "sys "plus output 5]
> sendl plus first [1] swap
-4
> define "sys "back [] [copydef "sys "sum "sys "plus output 5]
> make "m plus 1 back
> sendl :m
6
# A break point on a primitive among the inputs stops there.
> bpt "sys "product
> make "m sum 1 product 2 3
broken...
> co
> sendl :m
7
# "if" with a condition made by such calls, both ways, nested, and its
# errors.
> repeat 2 [if equal? 1 1 [sendl "yes] if equal? 1 2 [sendl "no]]
yes
yes
> define "sys "pick [x] [if less? :x 2 [output "small] output "big]
> sendl list pick 1 pick 5
small big
> if less? 1 2 [if less? 1 2 [if less? 1 2 [if less? 1 2 [if less? 1 2 [if less? 1 2 [sendl "deep]]]]]]
deep
> if sum 1 1 [sendl "x]
2 is not true or false
> if less? 1 2 [5]
I don't know what to do with 5
> if less? 1 2 [output 3]
output can only be used in a procedure
> if less? 1 2
if needs more inputs
> if less? 1 :gone [sendl "x]
gone has no value
# The condition's output as a word, an empty list chosen, a list that is
# an input's output, a word in the list's place, and a procedure that
# stops from the chosen list.
> if first [true] [sendl "w]
w
> if less? 1 2 [] sendl "after
after
> if less? 1 2 first [[sendl "f]]
f
> if less? 1 2 "nosuch
I don't know how to nosuch
> define "sys "st [x] [if less? :x 2 [stop] sendl "big]
> st 1 st 5
big
# The condition's word redefined as a procedure by the list it chose,
# then as another primitive: each round calls what it finds.
> copydef "sys "less? "sys "below
> repeat 2 [if below 1 2 [sendl "in define "sys "below [a b] [output "false]]]
in
> repeat 2 [if below 1 2 [sendl "no] copydef "sys "greater? "sys "below]
> if below 2 1 [sendl "gt]
gt
# A primitive call among the inputs whose own first input is a procedure,
# nested procedures, or a word without a definition.
> define "sys "three [] [output 3]
> sendl list sum three 1 2
4 2
> define "sys "twice [x] [output product 2 :x]
> sendl list sum twice twice 1 5 7
9 7
> sendl list sum nosuch 1 2
I don't know how to nosuch
