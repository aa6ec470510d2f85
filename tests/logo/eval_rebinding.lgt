# A word's definition is found anew at every call: a list that runs again
# and again sees each definition made, changed or erased in between, and
# the same word in another object finds that object's own procedure.
> define "sys "runner [] [repeat 3 [carefully [sendl later] [sendl errormessage] define "sys "later [] [output "defined]]]
> runner
I don't know how to later in runner
defined
defined
> define "sys "twice [] [repeat 2 [sendl later define "sys "later [] [output "changed]]]
> twice
defined
changed
> define "sys "gone [] [repeat 2 [carefully [sendl later] [sendl errormessage] eraseproc "sys "later]]
> gone
changed
I don't know how to later in gone
# The input count comes with the definition that is called.
> define "sys "arity [] [repeat 2 [sendl later 1 2 define "sys "later [a] [output :a]]]
> define "sys "later [a b] [output sum :a :b]
> arity
3
1
I don't know what to do with 2 in arity
# The same word in two objects.
> evalstring "|make-object beast sys|
> define "sys "kind [] [output "plain]
> define "beast "kind [] [output "beastly]
> define "sys "both [] [repeat 2 [sendl kind sendl ask "beast [kind]]]
> both
plain
beastly
plain
beastly
# A variable input read where it stands, after its value changed.
> define "sys "counting [n] [repeat 3 [sendl sum :n 0 make "n sum :n 1]]
> counting 5
5
6
7
> counting "x
sum does not like x as input in counting
# An object's own definition erased and made again while a list runs: the
# call falls back on the one of "sys" in between.
> evalstring "|make-object pet sys|
> define "sys "sound [] [output "plain]
> define "pet "sound [] [output "own]
> ask "pet [repeat 2 [sendl sound eraseproc "pet "sound sendl sound define "pet "sound [] [output "again]]]
own
plain
again
plain
> ask "pet [repeat 2 [sendl sound copydef "sys "sum "pet "sound]]
again
copydef didn't report anything to sound
