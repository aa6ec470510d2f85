# Building lists: new vectors whose items are shared with the inputs.
# "string" shows a list with its brackets.
> sendl string fput "a [b c]
[a b c]
> sendl string fput [x] []
[[x]]
> sendl string fput "a bf [z b c]
[a b c]
> sendl string lput "d [a b c]
[a b c d]
> sendl string lput [] [a]
[a []]
> sendl string lput "a bf bf [x y z]
[z a]
# The list input must be a list; the message names it.
> sendl fput "a "b
fput does not like b as input
> sendl lput "a 3
lput does not like 3 as input
# The inputs themselves are left as they were.
> make "a [a b]
> make "c fput "x :a
> make "d lput "y :a
> sendl string (list :a :c :d)
[[a b] [x a b] [a b y]]
# "list": each input one item. A parenthesised call needs an input.
> sendl string list "a [b c]
[a [b c]]
> sendl string (list "a "b "c "d)
[a b c d]
> sendl string (list [])
[[]]
> sendl string (list)
list needs more inputs
# "sentence" flattens one level; the empty list contributes nothing.
> sendl string (se [a] [[b] c] "d)
[a [b] c d]
> sendl string se [] []
[]
> sendl list? se [] []
true
> sendl string sentence "a 1
[a 1]
> sendl string (sentence [a] [] [b c] bf [x y])
[a b c y]
> sendl string (sentence)
sentence needs more inputs
# "makelist": n empty lists.
> sendl string makelist 3
[[] [] []]
> sendl string makelist 0
[]
> sendl makelist -1
makelist does not like -1 as input
> sendl makelist 65536
makelist does not like 65536 as input
> sendl makelist "x
makelist does not like x as input
# "copylist" and "reverse" copy the items from the list's cursor.
> sendl string copylist [a [b] c]
[a [b] c]
> sendl string copylist bf [a b]
[b]
> sendl string copylist []
[]
> sendl copylist "abc
copylist does not like abc as input
> sendl string reverse [a [b c] d]
[d [b c] a]
> sendl string reverse bf [a b c]
[c b]
> sendl string reverse []
[]
> sendl reverse 12
reverse does not like 12 as input
