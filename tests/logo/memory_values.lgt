# The kernel's own values seen from Logo: types, data words, symbols,
# text lengths, character sizes and classes, the symbol buckets.
> sendl (list type [] type [a] type 2 type "true type "a type "|a long word that is more than sixty-four characters long, held whole|)
0 1 2 6 6 7
> sendl type first [:x]
5
> sendl type first ["x]
4
> sendl word? sym offset "hello
true
> sendl sym offset "Hello
Hello
> sendl identical? sym offset "abc "abc
true
# A number that is no word's SymbolId is refused, not printed from
# whatever lies past its bucket's words.
> sendl sym 99999999
sym does not like 99999999 as input
> sendl sym 0
sym does not like 0 as input
> sendl (list strlen 12 strlen " strlen "abc strlen [abc] strlen "true)
0 0 3 0 4
> sendl strlen "|aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
70
> make "m malloc 8
> ds :m "|a [;|
> sendl (list chartype :m chartype sum :m 1 chartype sum :m 2 chartype sum :m 3)
11 0 3 2
> sendl charsize :m
1
> db :m 130
> sendl charsize :m
1
> speakDBCS "true
> sendl charsize :m
2
> speakDBCS "false
# The buckets' text-pointer fields, one bucket record apart; each points
# at its bucket's text.
> sendl difference hash 1 hash 0
~ 24|16
> sendl difference hash 255 hash 254
~ 24|16
> sendl equal? el hash 0 0
false
> free :m
