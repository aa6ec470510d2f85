# The start arguments, the instance handle and the handed-out entry points.
> sendl getmainargs 1
0
> sendl getmainargs 3
1
> sendl equal? getmainargs 0 getmaininstance
true
> sendl less? 0 getmaininstance
true
> setmainargs 1 -5
> sendl getmainargs 1
-5
# Slot 0 is a copy of the instance handle.
> setmainargs 0 7
> sendl getmainargs 0
7
> sendl equal? 7 getmaininstance
false
> sendl getmainargs 4
getmainargs does not like 4 as input
> setmainargs -1 0
setmainargs does not like -1 as input
> setmessagewindow 77
> geturl 1 "http://example.com/a/long/path/that/is/more/than/sixty/four/bytes/long/index.html
> geturl "x "y
geturl does not like x as input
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
> oletrace "maybe
maybe is not true or false
