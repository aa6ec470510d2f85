# The small standard library, loaded by the shipped kx.ini.
@shipped
> print [a [b] c]
a [b] c
> pr "x
x
> show [a [b] c]
[a [b] c]
> show "w
w
> show []
[]
# The library's words are procedures of "sys", like any loaded ones.
> sendl defined? "sys "print
true
