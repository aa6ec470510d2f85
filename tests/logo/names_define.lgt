# Definitions of objects: define, test, copy and erase.
> define "sys "sq [n] [output product :n :n]
> sendl sq 5
25
> sendl defined? "sys "sq
true
> sendl defined? "sys "SQ
true
> sendl string getarglist "sys "sq
[n]
# Redefinition replaces.
> define "sys "sq [n] [output sum :n :n]
> sendl sq 5
10
> define "sys "both [a b] [output list :a :b]
> sendl string both 1 2
[1 2]
> define "sys "nothingatall [] []
> nothingatall
# Errors name the offending input.
> define "sys "bad "x []
define does not like x as input
> define "sys "bad [] "x
define does not like x as input
> define "sys [bad] [] []
define does not like [bad] as input
> define "nobody "bad [] []
define does not like nobody as input
> sendl defined? "sys "bad
false
# The count of inputs has one byte: 255 inputs at most.
> define "sys "many makelist 255 []
> sendl getnargs "sys "many
255
> define "sys "toomany makelist 256 []
~ define does not like \[\[\] \[\] .*
> sendl defined? "sys "toomany
false
# "defined?" of anything that is not a known word is false.
> sendl defined? "sys [sq]
false
> sendl defined? "sys word "never "seen4
false
> sendl defined? "sys "first
true
> sendl defined? "nobody "sq
defined? does not like nobody as input
# "copydef" shares the binding, of any kind.
> copydef "sys "sq "sys "sq2
> sendl sq2 4
8
> copydef "sys "first "sys "head
> sendl head [a b]
a
> copydef "sys "nosuchproc "sys "other
copydef does not like nosuchproc as input
> copydef "sys "sq "nobody "sq
copydef does not like nobody as input
# "eraseproc" leaves the name undefined.
> eraseproc "sys "sq2
> sendl defined? "sys "sq2
false
> sq2 1
I don't know how to sq2
> sendl sq 2
4
> eraseproc "sys word "never "seen5
> eraseproc "sys [sq]
> sendl sq 3
6
> copydef "sys "sq2 "sys "sq3
copydef does not like sq2 as input
# An object made by a definition line has procedures of its own.
> evalstring "|make-object own sys|
> sendl defined? "own "sq
false
> define "own "mine [] [output 1]
> sendl defined? "own "mine
true
> sendl defined? "sys "mine
false
