# Boolean connectives: truth words in any case; every input is tested,
# from the last to the first.
> sendl and "true "TRUE
true
> sendl and "true "false
false
> sendl and "False "true
false
> sendl (and "true "true "true)
true
> sendl (and "true "true "false)
false
> sendl (and)
and needs more inputs
> sendl (and "false)
false
> sendl or "false "true
true
> sendl or "false "FALSE
false
> sendl (or "false "false "true)
true
> sendl (or)
or needs more inputs
> sendl not "true
false
> sendl not "false
true
> sendl not equal? 1 2
true
> sendl and "true 1
1 is not true or false
> sendl (and 1 2)
2 is not true or false
> sendl or "true "maybe
maybe is not true or false
> sendl (or 7 "true "true)
7 is not true or false
> sendl not 0
0 is not true or false
> sendl not [true]
[true] is not true or false
# "hexout": numbers sent by "sendl" print in hexadecimal while it is on.
> hexout "true
> sendl 255
0xff
> sendl -1
0xffffffff
> sendl 3.9
0x3
> sendl 0
0
> hexout "false
> sendl 255
255
> hexout 1
1 is not true or false
