# The start arguments and the instance handle.
> sendl getmainargs 1
0
# The show state: 1 on Linux; on Windows the one the starter asked for, the
# default (SW_SHOWDEFAULT) when it asked for none, as the runner does.
> sendl getmainargs 3
@linux 1
@windows 10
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
> oletrace "maybe
maybe is not true or false
