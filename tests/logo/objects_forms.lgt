# "askl", "core-core" and ".prim".
> evalstring "|make-object animal sys|
> define "animal "speak [] [sendl :sound]
> clone "animal "dog
> set "animal "sound "generic
> set "dog "sound "woof
> askl "dog [speak]
woof
> sendl askl "dog [who]
dog
> askl [] [sendl 1]
askl does not like [] as input
# core-core runs in the namespace a clone shares with its prototype, with
# the owner's variables and no sender.
> core-core "dog [sendl who]
animal
> core-core "dog [speak]
generic
> core-core "dog [sendl sender]
sender didn't report anything to sendl
> sendl core-core "dog [who]
animal
# .prim runs in sys with the asker as sender, and reports errors in the
# name of the procedure that used it and of that procedure's caller.
> sendl .prim [sum 1 2]
3
> dog [.prim [sendl who sendl sender]]
sys
dog
> .prim "abc
.prim does not like abc as input
> define "sys "safe [x] [.prim [sendl first :x]]
> define "sys "outer [] [safe []]
> outer
first does not like [] as input in safe
> sendl coreerrormessage
safe does not like [] as input in outer
> safe []
first does not like [] as input in safe
> sendl coreerrormessage
safe does not like [] as input
# Outside any procedure it reports errors as any line does.
> .prim [first []]
first does not like [] as input
> sendl coreerrormessage
first does not like [] as input
> sendl who
sys
