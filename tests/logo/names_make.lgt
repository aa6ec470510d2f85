# Variables: assignment and lookup through the Process's bindings, the
# current object and the globals; names are case-insensitive.
> make "x 5
> sendl thing "x
5
> sendl thing "X
5
> name 7 "x
> sendl :x
7
> make "y []
> sendl string thing "y
[]
> sendl thing "nosuchvalue
nosuchvalue has no value
# A word that was never read nor made is refused as a name to look up.
> sendl thing word "never "seen1
thing does not like neverseen1 as input
> sendl gthing word "never "seen2
gthing does not like neverseen2 as input
> sendl gname? word "never "seen3
false
# Names that are not words, or too long to be one.
> make [] 1
make does not like [] as input
> make "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 1
make does not like aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa as input
> name 1 [x]
name does not like [x] as input
> gmake [x] 1
gmake does not like [x] as input
# An input hides the global of its name, for the procedure and for those
# it calls; "gmake" and "gthing" reach the global past it.
> make "x 1
> define "sys "showx [] [sendl :x]
> define "sys "inner [x] [make "x 7 showx sendl gthing "x gmake "x 8 sendl :x]
> inner 3
7
1
7
> sendl :x
8
> sendl gname? "x
true
> sendl gname? [x]
false
> sendl gthing "nosuchvalue
nosuchvalue has no value
# "local": no value until assigned, hides the global, seen by callees,
# gone when the procedure returns.
> define "sys "loc1 [] [local "x sendl name? "x sendl thing "x]
> loc1
false
x has no value in loc1
> sendl :x
8
> define "sys "loc2 [] [local [la lb] make "la 1 make "lb 2 showlab]
> define "sys "showlab [] [sendl sum :la :lb]
> loc2
3
> sendl name? "la
false
> define "sys "loc3 [x] [local "x sendl name? "x]
> loc3 4
false
> local "x
local can only be used in a procedure
> define "sys "loc4 [] [local []]
> loc4
local does not like [] as input in loc4
> define "sys "loc5 [] [local [a [b]]]
> loc5
local does not like [b] as input in loc5
