# Listing and clearing variables: one "make" line per variable, ended by a
# carriage return and a line feed, quoted unless a list or a number.
# The globals are the variables of "sys".
> sendl names "sys
\
> make "a 5
> sendl names "sys
make "a 5
\
> clearnames "sys
> make "b "hello
> sendl names "sys
make "b "hello
\
> clearnames "sys
> make "c [1 [2] []]
> sendl names "sys
make "c [1 [2] []]
\
> clearnames "sys
> make "d "|a b|
> sendl names "sys
make "d "|a b|
\
> clearnames "sys
> make "v1 1
> make "v2 2
> make "v3 3
> sendl count names "sys
36
> clearname "sys [v1 v3]
> sendl names "sys
make "v2 2
\
> clearname "sys "V2
> sendl names "sys
\
> clearname "sys word "never "seen11
> sendl names "nobox
names does not like nobox as input
> clearnames "nobox
clearnames does not like nobox as input
> clearname "nobox "a
clearname does not like nobox as input
> clearname "sys []
clearname does not like [] as input
# A name bound by the running procedure shows its value there; a local
# that was never set has none and is left out.
> make "a 5
> define "sys "shown [a] [sendl names "sys]
> shown 7
make "a 7
\
> define "sys "hidden [] [local "a sendl names "sys]
> hidden
\
# The listing runs back as Logo text.
> make "q "|x"y|
> make "n1 [1 [2]]
> make "t "true
> define "sys "restore [text] [clearnames "sys run :text]
> restore names "sys
> sendl :q
x"y
> sendl string :n1
[1 [2]]
> sendl :t
true
> sendl :a
5
