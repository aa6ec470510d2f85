# Reflection on definitions: listings, input counts and input names.
> evalstring (word "|to ab :a :b| char 10 "|output 1| char 10 "end)
> sendl member? "sum primitives "sys
true
> sendl member? "first primitives "sys
true
> sendl member? "make primitives "sys
true
> sendl member? "+ primitives "prim
true
> sendl member? "= primitives "prim
true
> sendl member? "sum primitives "prim
false
> define "sys "listedproc [] []
> sendl member? "listedproc primitives "sys
true
> eraseproc "sys "listedproc
> sendl member? "listedproc primitives "sys
false
# An object made by a definition line: its own procedures, falling back
# to the globals.
> evalstring "|make-object bare sys|
> sendl string primitives "bare
[]
> define "bare "p [x] []
> sendl string primitives "bare
[p]
> sendl primitives "nobody
primitives does not like nobody as input
# "getnargs"
> sendl getnargs "sys "item
2
> sendl getnargs "sys "sum
2
> define "sys "three [a b c] []
> sendl getnargs "sys "three
3
> define "sys "TraceStart [o p d] []
> define "sys "TraceEnd [o p d f v] []
> trace "sys "three
> sendl getnargs "sys "three
3
> sendl getnargs "sys "nosuchproc
0
> sendl getnargs "sys "sys
1
> sendl getnargs "bare "item
2
> sendl getnargs "bare "p
1
> sendl getnargs "sys word "never "seen6
getnargs does not like neverseen6 as input
# "getarglist": the input names as the definition holds them.
> sendl string getarglist "sys "ab
[:a :b]
> sendl string getarglist "sys "three
[a b c]
> sendl string getarglist "sys "first
[]
> sendl string getarglist "sys "nosuchproc
[]
# Asked from "sys", the lookup falls back to the globals.
> sendl string getarglist "bare "ab
[:a :b]
> sendl string getarglist "bare "p
[x]
> sendl getarglist "sys word "never "seen7
getarglist does not like neverseen7 as input
# "expected-to-output?": whether the caller of the running procedure waits
# for its output.
> define "sys "eo [] [output expected-to-output?]
> sendl eo
true
> define "sys "ec [] [sendl expected-to-output?]
> ec
false
> define "sys "ecc [] [repeat 1 [carefully [sendl expected-to-output?] []]]
> ecc
false
> define "sys "eoc [] [output first (list expected-to-output?)]
> sendl eoc
true
> sendl expected-to-output?
false
