# Names and definitions of objects other than "sys".
> clone [] "box
> set "box "a 5
> set "box "b "hello
> sendl count names "box
27
> make "a 1
> sendl member? (word "|make "b "hello| char 13 char 10) names "box
true
> clearname "box "b
> sendl names "box
make "a 5
\
> define "sys "shown [a] [sendl names "box]
> shown 7
make "a 7
\
> clearnames "box
> sendl names "box
\
> sendl :a
1
# A clone shares its prototype's procedures; a new object has its own.
> define "sys "sq [n] [output product :n :n]
> clone "sys "kid
> sendl defined? "kid "sq
true
> clone [] "own
> sendl defined? "own "sq
false
> define "own "mine [] [output 1]
> sendl defined? "own "mine
true
> sendl defined? "sys "mine
false
> copydef "own "mine "sys "mine2
> sendl mine2
1
# Listings and input counts of an object with its own namespace answer
# for its own definitions only.
> sendl string primitives "own
[mine]
> sendl getnargs "own "item
0
> sendl getnargs "own "mine
0
> define "own "two [x y] []
> sendl getnargs "own "two
2
> sendl getnargs "sys "own
1
> sendl getnargs "own "own
0
