# Killing a clone leaves its prototype's procedures; killing the prototype
# takes them away. A clone's variables go with it.
> evalstring "|make-object animal sys|
> define "animal "speak [] [sendl "hello]
> clone "animal "dog
> set "dog "sound "woof
> kill-object "dog
> sendl object? "dog
false
> ask "animal [speak]
hello
> clone "animal "dog
> sendl get "dog "sound
sound has no value
> ask "dog [speak]
hello
> kill-object "animal
> sendl object? "animal
false
> ask "dog [speak]
I don't know how to speak
# Code that goes on running in a killed object reports Stopped.
> clone "sys "temp
> ask "temp [kill-object "temp sendl 1 nosuch]
1
Stopped.
> nosuch
I don't know how to nosuch
> clone "sys "temp3
> carefully [ask "temp3 [kill-object "temp3 nosuch]] [sendl "caught]
Stopped.
> define "sys "loopy [] [loop [kill-object "temp2 nosuch]]
> clone "sys "temp2
> ask "temp2 [loopy]
Stopped. in loopy
> sendl who
sys
# Keys come back: more objects than the pool holds can be made one after
# another, new namespaces and clones alike.
> repeat 4000 [clone [] "tmp kill-object "tmp]
> repeat 4000 [clone "sys "tmp kill-object "tmp]
> clone [] "after
> sendl object? "after
true
> dotimes [i 4000] [clone [] word "tmp :i]
Out of Space
