# Asking objects: a clone shares its prototype's procedures and keeps
# variables of its own; "who" and "sender" name the asked and the asking
# object; "ask" outputs what its list outputs.
> evalstring "|make-object animal sys|
> define "animal "speak [] [sendl :sound]
> define "animal "setsound [s] [make "sound :s]
> clone "animal "dog
> ask "animal [setsound "generic]
> ask "dog [setsound "woof]
> ask "dog [speak]
woof
> ask "animal [speak]
generic
> ask "dog [make "only 1]
> sendl get "dog "only
1
> sendl get "animal "only
only has no value
# A clone of a clone still runs the first prototype's procedures.
> clone "dog "puppy
> ask "puppy [setsound "yip speak]
yip
> ask "dog [speak]
woof
> sendl who
sys
> sendl sender
sys
> ask "dog [sendl who sendl sender]
dog
sys
> ask "dog [ask "animal [sendl who sendl sender] sendl who]
animal
dog
dog
> sendl ask "dog [sum 2 3]
5
> sendl list ask "dog [who] who
dog sys
> ask "dog "speak
woof
> sendl .ask "dog [who]
dog
# Asking nobody does nothing and outputs nothing.
> ask [] [sendl 1]
> ask " [sendl 1]
> sendl ask [] [1]
ask didn't report anything to sendl
# The name of an object, used as a command, asks it.
> dog [speak]
woof
> sendl dog [who]
dog
> sendl (list object? "dog object? "sys object? "nothing object? [dog] object? 3)
true true false false false
# "output", "stop" and errors inside an asked list put the asker back.
> define "sys "finder [] [ask "dog [output who] sendl "never]
> sendl finder
dog
> sendl who
sys
> ask "dog [nosuch]
I don't know how to nosuch
> sendl who
sys
> carefully [ask "dog [nosuch]] [sendl who]
sys
# Variables of another object, and a Process's own binding by its number.
> set "dog "age 3
> sendl get "dog "age
3
> ask "dog [sendl :age]
3
> set 0 "mine 7
> sendl :mine
7
> sendl get "sys "mine
mine has no value
> set 5 "mine 1
set does not like 5 as input
> define "sys "peek [x] [sendl get "sys "x]
> peek 5
x has no value in peek
> sendl get "dog word "zz "qy
get does not like zzqy as input
# A word that names no object.
> ask "nobody [sendl 1]
ask does not like nobody as input
> askl "nobody [sendl 1]
askl does not like nobody as input
> core-core "nobody [sendl 1]
core-core does not like nobody as input
> kill-object "nobody
kill-object does not like nobody as input
> object "nobody
object does not like nobody as input
> set "nobody "v 1
set does not like nobody as input
> sendl get "nobody "v
get does not like nobody as input
# The call trace names the object a procedure runs in.
> systemtrace "true
> ask "dog [speak]
dog speak
woof
> systemtrace "false
