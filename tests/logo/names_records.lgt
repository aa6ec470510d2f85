# Records: [header key value key value ...], changed in place so that every
# holder of the list sees the change. Keys match as words do.
> make "r [rec color red size 3]
> make "alias :r
> sendl rthing :r "color
red
> sendl rthing :r "COLOR
red
> rmake :r "SIZE 4
> sendl string :r
[rec color red size 4]
> rmake :r "weight 2
> sendl string :alias
[rec color red size 4 weight 2]
> rremove :r "color
> sendl string :alias
[rec size 4 weight 2]
> make [r size] 5
> sendl string :r
[rec size 5 weight 2]
> rremove :r "nokey
> sendl string :r
[rec size 5 weight 2]
# Only keys are searched: never the header, never a value.
> sendl string rthing :r "rec
[]
> sendl string rthing :r 5
[]
> sendl string rthing [rec] "color
[]
> sendl rthing [rec 1 one] "1
one
> sendl rthing [rec 1 one] 1.0
one
# A last key with no value after it: found, with nothing to give.
> make "d [rec a 1 b]
> sendl string rthing :d "b
[]
> rmake :d "b 2
> sendl string :d
[rec a 1 b 2]
> make "d2 [rec a 1 b]
> rremove :d2 "b
> sendl string :d2
[rec a 1]
# A record seen from a later item: what is removed is what was found.
> make "outer [x rec a 1 b 2]
> rremove bf :outer "a
> sendl string :outer
[x rec b 2]
# The empty list has no vector to change; non-lists are refused.
> rmake [] "a 1
rmake does not like [] as input
> sendl rthing "abc "a
rthing does not like abc as input
> rremove "abc "a
rremove does not like abc as input
# "make" with [variable key]: the variable must hold a header and pairs.
> make [novar size] 1
novar has no value
> make "even [rec a]
> make [even a] 1
even has no value
> make "notlist "abc
> make [notlist a] 1
notlist has no value
> make [r] 1
make does not like [r] as input
> make [[r] size] 1
make does not like [r] as input
