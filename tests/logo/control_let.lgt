# "let" makes locals of the running procedure.
> let [a 1]
let can only be used in a procedure
> define "sys "pair [] [let [a 1 b 2] sendl sum :a :b]
> pair
3
> sendl :a
a has no value
# A name already bound in the frame changes without a new local.
> define "sys "rebind [a] [let [a 5] sendl :a]
> rebind 1
5
# Inside a loop of the procedure the local goes below the loop's entries,
# and the loop carries on.
> define "sys "inloop2 [] [dotimes [i 3] [let [n sum :i 10] send :n] sendl :n]
> inloop2
10111212
> sendl :n
n has no value
# Locals are seen by the procedures called.
> define "sys "show [] [sendl :v]
> define "sys "caller [] [let [v "seen] show]
> caller
seen
# Value expressions take as many elements as they need.
> define "sys "exprs [] [let [a sum 1 2 b product :a 2] sendl :b]
> exprs
6
> define "sys "bad1 [] [let [a]]
> bad1
let does not like [a] as input in bad1
> define "sys "bad2 [] [let [a sendl 1]]
> bad2
1
sendl didn't report anything to let in bad2
