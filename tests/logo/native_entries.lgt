# The handed-out native entry points: object-call thunks, callback entries
# and the window-procedure entry.
# One thunk per slot and variant, the same address every time.
> sendl equal? getobjectcall 3 1 getobjectcall 3 1
true
> sendl equal? getobjectcall 3 1 getobjectcall 3 2
false
> sendl equal? getobjectcall 63 15 getobjectcall 0 0
false
> sendl getobjectcall 64 0
getobjectcall does not like 64 as input
> sendl getobjectcall 0 16
getobjectcall does not like 16 as input
> sendl getobjectcall -1 0
getobjectcall does not like -1 as input
> sendl equal? setcallback "sys "a 0 setcallback "sys "b 0
true
> sendl setcallback "sys "a 5
setcallback does not like 5 as input
> sendl less? 0 wndproc1addr
true
