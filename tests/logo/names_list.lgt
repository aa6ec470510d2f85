# Listing and clearing the variables of an object: one "make" line per
# variable, which runs back as Logo text.
> clone [] "box
> set "box "a 5
> sendl names "box
make "a 5
\
> clone [] "box2
> set "box2 "b "hello
> sendl names "box2
make "b "hello
\
> clone [] "box3
> set "box3 "c [1 [2] []]
> sendl names "box3
make "c [1 [2] []]
\
> clone [] "box4
> set "box4 "d "|a b|
> sendl names "box4
make "d "|a b|
\
> clone [] "box5
> set "box5 "v1 1
> set "box5 "v2 2
> set "box5 "v3 3
> sendl count names "box5
36
> clearname "box5 [v1 v3]
> sendl names "box5
make "v2 2
\
> clearname "box5 "V2
> sendl names "box5
\
> set "box5 "v1 1
> set "box5 "v2 2
> clearnames "box5
> sendl names "box5
\
> sendl names "nobox
names does not like nobox as input
> clearnames "nobox
clearnames does not like nobox as input
> clearname "box5 []
clearname does not like [] as input
# A name bound by a running procedure shows its value there.
> define "sys "shown [a] [sendl names "box]
> shown 7
make "a 7
\
# A local that was never set has no value, so it is left out.
> define "sys "hidden [] [local "a sendl names "box]
> hidden
\
# The listing runs back as Logo text.
> make "q "|x y|
> make "n1 [1 [2]]
> make "t "true
> define "sys "restore [text] [clearnames "sys run :text]
> restore names "sys
> sendl :q
x y
> sendl string :n1
[1 [2]]
> sendl :t
true
