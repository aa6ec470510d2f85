# Giving an object's name to a new object lets the old one go as
# "kill-object" would: its key comes back, so names can be reused without
# end, and the property entries it held are free again.
> clone [] "o9 make "before item 3 freespace
> repeat 4000 [clone [] "o9]
> clone [] "o10
> sendl (list object? "o9 object? "o10 less? (difference :before item 3 freespace) 5)
true true true
> evalstring "|make-object animal sys|
> define "animal "speak [] [sendl "hello]
> repeat 4000 [clone "animal "pet]
> set "pet "sound "woof
> ask "pet [speak]
hello
# A clone of itself keeps the procedures it shares and starts with fresh
# variables.
> clone "pet "pet
> ask "pet [speak]
hello
> sendl get "pet "sound
sound has no value
> repeat 4000 [evalstring "|make-object animal sys|]
> sendl object? "animal
true
> clone [] "solo
> define "solo "f [] []
> clone "solo "solo
> solo [f]
> solo [g]
I don't know how to g
