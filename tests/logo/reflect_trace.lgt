# Trace and break flags of definitions, and the call trace.
> define "sys "TraceStart [o p d] [sendl string (list "start :o :p :d)]
> define "sys "TraceEnd [o p d f v] [sendl string (list "end :o :p :d :f :v)]
> define "sys "dbl [n] [output product 2 :n]
> trace "sys "dbl
> sendl dbl 4
[start sys dbl 1]
[end sys dbl 1 true [8]]
8
> define "sys "quiet [] []
> trace "sys "quiet
> quiet
[start sys quiet 1]
[end sys quiet 1 false 0]
> define "sys "outer [] [output dbl 1]
> sendl outer
[start sys dbl 2]
[end sys dbl 2 true [2]]
2
> untrace "sys "dbl
> sendl dbl 4
8
> untrace "sys "dbl
> untrace "sys "nosuchproc
> trace "sys "nosuchproc
trace does not like nosuchproc as input
> bpt "sys "nosuchproc
bpt does not like nosuchproc as input
> trace "sys word "never "seen8
trace does not like neverseen8 as input
> untrace "sys word "never "seen9
untrace does not like neverseen9 as input
> trace "nobody "dbl
trace does not like nobody as input
# A break flag fires once.
> define "sys "dbl2 [n] [output product 2 :n]
> bpt "sys "dbl2
> sendl dbl2 3
broken...
> co
6
> sendl dbl2 3
6
# "systemtrace": one line per entry into a procedure.
> define "sys "tr1 [] [tr2]
> define "sys "tr2 [] []
> systemtrace "true
> tr1
sys tr1
sys tr2
> systemtrace "false
> tr1
> systemtrace 1
1 is not true or false
> setdelay 5
> setdelay 0
> setdelay "x
setdelay does not like x as input
