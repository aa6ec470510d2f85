# Selectors on lists (by item) and words (by character).
> sendl first [a b c]
a
> sendl first "abc
a
> sendl first 3.5
3
> sendl string first [[a b] c]
[a b]
> sendl last [a b c]
c
> sendl last "abc
c
> sendl string last [a [b]]
[b]
> sendl butfirst [a b c]
b c
> sendl string butfirst [a]
[]
> sendl string butfirst "a
||
> sendl bf "abc
bc
> sendl bf 12.5
2.5
> sendl string butlast [a b c]
[a b]
> sendl string bl [a]
[]
> sendl bl "abc
ab
> sendl string bl "a
||
> sendl item 2 [a b c]
b
> sendl item 2 "abc
b
> sendl item 2 3.5
.
> sendl nth 0 [a b c]
a
> sendl nth 2 "abc
c
> sendl string nth 1 [a [b] c]
[b]
# The empty list and the empty word have nothing to select.
> sendl first []
first does not like [] as input
> sendl last "
last does not like  as input
> sendl butfirst []
butfirst does not like [] as input
> sendl bl []
bl does not like [] as input
> sendl item 1 []
item does not like [] as input
> sendl nth 0 "
nth does not like  as input
# "item" past the end names the list or word; "nth" names the index.
> sendl item 4 [a b c]
Too few items in [a b c]
> sendl item 4 "abc
Too few items in abc
> sendl item 0 [a b c]
item does not like 0 as input
> sendl item "x [a b c]
item does not like x as input
> sendl nth 3 [a b c]
nth does not like 3 as input
> sendl nth -1 [a b c]
nth does not like -1 as input
> sendl nth 3 "abc
nth does not like 3 as input
# "butfirst" shares the vector: selectors see the items from the cursor.
> make "a [a b c]
> make "b bf :a
> sendl last bf :b
c
> sendl count bf :b
1
> sendl item 2 :b
c
# "setitem" and "setnth" change the vector itself, for every holder.
> setitem 1 :b "x
> sendl string :a
[a x c]
> setitem 3 :b "y
> sendl string :a
[a x c y]
> sendl string :b
[x c y]
> setnth 4 :a "z
> sendl string :b
[x c y z]
> setnth 0 :b [w]
> sendl string :a
[a [w] c y z]
> setitem 2 :a [p q r s]
> sendl count item 2 :a
4
# Positions outside 1..count + 1 (setitem) or 0..count (setnth), the
# empty list and non-lists are refused.
> setitem 0 :a "q
setitem does not like 0 as input
> setitem 7 :a "q
setitem does not like 7 as input
> setnth 6 :a "q
setnth does not like 6 as input
> setnth -1 :a "q
setnth does not like -1 as input
> setitem 1 [] "q
setitem does not like [] as input
> setnth 0 "abc "q
setnth does not like abc as input
> sendl count :a
5
