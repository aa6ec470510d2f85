# A procedure has at most 255 inputs: the loader makes one with 255 and
# passes over a longer title, as "define" refuses one; "evalcore" says so.
> make "args "|| dotimes [i 255] [make "args word :args word "| :a| :i]
> evalstring (word "|to p255| :args char 10 "|output :a254| char 10 "end)
> sendl getnargs "sys "p255
255
> evalstring (word "|to p256 :keep| char 10 "|output :keep| char 10 "end)
> evalstring (word "|to p256| :args "| :a255| char 10 "|output :a255| char 10 "end)
> sendl p256 "first
first
> make "more :args dotimes [i 45] [make "more word :more word "| :b| :i]
> evalstring (word "|to p300| :more char 10 "end)
> sendl defined? "sys "p300
false
> evalstring (word "|define d256 [| :args "| a255] []|)
> sendl defined? "sys "d256
false
> evalstring (word "|define d255 [| :args "|] []|)
> sendl getnargs "sys "d255
255
> evalstring "|make-object lib sys|
> evalcore "lib (word "|to p256| :args "| :a255| char 10 "end)
evalcore does not like p256 as input
> sendl defined? "lib "p256
false
