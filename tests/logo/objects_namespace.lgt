# An object with its own namespace: names resolve there only, infix
# operators copied into it work with their precedences, and a procedure
# that calls itself last runs in constant stack space.
> clone [] "calc
> copydef "sys "sendl "calc "sendl
> copydef "sys first [(] "calc first [(]
> copydef "sys first [)] "calc first [)]
> copydef "prim "+ "calc "+
> copydef "prim "- "calc "-
> copydef "prim "* "calc "*
> copydef "prim "= "calc "=
> ask "calc [sendl 1 + 2 * 3]
7
> ask "calc [sendl 1 - 2 - 3]
-4
> ask "calc [sendl (1 + 2) * 3]
9
> ask "calc [sendl 2 * 3 + 1]
7
> ask "calc [sendl 1 + 2 = 3]
true
> sendl ask "calc [1 + 2]
3
> ask "calc [sendl sum 1 2]
I don't know how to sum
# Outside such an object no word is infix.
> sendl 1 + 2
1
I don't know how to +
> sendl sum 1 2
3
# A clone of it runs its procedures, but its own id has no namespace of
# its own: + is not infix there.
> clone "calc "kid
> ask "kid [sendl 1 + 2]
1
+ needs more inputs
# Nor are object names commands there: the count lookup stops in the
# shared namespace.
> clone "sys "dog
> ask "kid [dog [sendl 1]]
I don't know how to dog
> ask "kid [sendl 5]
5
> copydef "sys "if "calc "if
> copydef "sys "stop "calc "stop
> copydef "sys "less? "calc "less?
> copydef "sys "make "calc "make
> define "calc "tally [n] [if less? :n 1 [stop] make "t :t + 1 tally :n - 1]
> ask "calc [make "n 5 make "t 0 tally 100000 sendl :t sendl :n]
100000
5
# A tail call to another procedure: a name the running frame binds takes
# the new input there, the other becomes a local of it, and both go back.
> copydef "sys "list "calc "list
> define "calc "hop [a b] [skip :b :a]
> define "calc "skip [b c] [sendl (list :a :b :c)]
> ask "calc [make "a 0 make "b 0 make "c 0 hop 1 2 sendl (list :a :b :c)]
1 2 1
0 0 0
# A tail call to a procedure with an input name that is not a word is
# refused before anything is bound.
> define "calc "broken [a [b]] [sendl :a]
> define "calc "leap [a] [broken 5 6]
> ask "calc [make "a 0 leap 1]
I don't know how to broken in leap
> ask "calc [sendl :a]
0
> define "sys "down [n] [if less? :n 1 [stop] down difference :n 1]
> down 100000
Out of Space in down
# A procedure whose body starts with .prim is never entered by a tail
# call: its error names the procedure that called it.
> copydef "sys ".prim "calc ".prim
> define "calc "inner [] [.prim [first []]]
> define "calc "outer [] [inner]
> ask "calc [outer]
first does not like [] as input in inner
> sendl coreerrormessage
inner does not like [] as input in outer
# "object" sends loaded definitions to an object; in one with its own
# namespace their end lines may be indented.
> copydef "sys "output "calc "output
> object "calc
> evalstring (word "|to seven| char 10 "|output 7| char 10 "|  end| char 10)
> object "sys
> sendl list defined? "calc "seven defined? "sys "seven
true false
> sendl ask "calc [seven]
7
