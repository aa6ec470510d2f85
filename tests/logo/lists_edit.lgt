# Search by equality (case-insensitive, numbers by value) and edits that
# build new lists.
> sendl itempos "b [a b c b]
2
> sendl itempos "B [a b c]
2
> sendl itempos "z [a b c]
0
> sendl itempos "z []
0
> sendl itempos [b] [a [b]]
2
> sendl itempos "3 [1 2 3]
3
> sendl itempos 2 bf [2 1 2]
2
> sendl itempos "a "abc
itempos does not like abc as input
# "member?": items of a list, or parts of a word.
> sendl member? [b] [a [b]]
true
> sendl member? "b []
false
> sendl member? "bc "abcd
true
> sendl member? "BC "abcd
true
> sendl member? "e "abcd
false
> sendl member? "abcde "abc
false
> sendl member? " "abc
true
> sendl member? 2 12.5
true
> sendl member? [b] "abc
member? does not like [b] as input
> sendl member? [] "abc
member? does not like [] as input
# "removeitem": the first equal item goes.
> sendl string removeitem 2 [1 2 3 2]
[1 3 2]
> sendl string removeitem "B [a b]
[a]
> sendl string removeitem "a [a]
[]
> sendl removeitem "z [a b]
Item not found
> sendl removeitem "z []
Item not found
> sendl removeitem "a "abc
removeitem does not like abc as input
# "removeitempos"
> sendl string removeitempos 1 [a]
[]
> sendl string removeitempos 2 [a b c]
[a c]
> sendl string removeitempos 1 bf [a b c]
[c]
> sendl removeitempos 4 [a b c]
Item not found
> sendl removeitempos 1 []
Item not found
> sendl removeitempos 0 [a b c]
removeitempos does not like 0 as input
# "insertitem": the thing becomes item n of an existing item n.
> sendl string insertitem 1 bf [a b c] "x
[x b c]
> sendl string insertitem 3 [a b c] "x
[a b x c]
> sendl string insertitem 1 [a] [x y]
[[x y] a]
> sendl insertitem 4 [a b c] "x
Item not found
> sendl insertitem 1 [] "x
Item not found
> sendl insertitem 0 [a] "x
insertitem does not like 0 as input
# The edited lists are new: the inputs keep their items.
> make "a [1 2 3]
> make "c removeitem 2 :a
> make "d insertitem 1 :a 0
> make "e removeitempos 3 :a
> sendl string (list :a :c :d :e)
[[1 2 3] [1 3] [0 1 2 3] [1 2]]
