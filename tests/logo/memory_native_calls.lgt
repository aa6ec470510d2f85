# Collector passes inside nested primitive calls and inside a procedure's
# inputs, in one Process and in two taking turns: the values on the stack
# survive them.
> define "sys "rc [] [recycle output 2]
> define "sys "pair [a b] [output list :a :b]
> sendl sum 1 first list rc 3
3
> sendl list sum 1 rc product rc rc
3 4
> sendl pair sum 1 rc first list rc "x
3 2
> define "sys "churn [] [make "t makelist 50000 make "t 0 output 1]
> sendl sum first list churn 2 product 3 churn
4
> launch [repeat 3 [sendl sum 1 first list rc 3]] repeat 3 [sendl product 2 first list rc 4]
3
4
3
4
3
4
> define "sys "counts [x] [repeat 3 [make "x sum :x first list 1 rc] output :x]
> launch [sendl counts 10] sendl counts 20
13
23
# Recursion through nested calls runs out of space, in this Process or a
# launched one, caught or not; the next line runs, and each check finds
# the free space what the one before it found.
> define "sys "deep [n] [output sum 1 deep sum :n 1]
> define "sys "deeper [n] [make "q list sum 1 first list deeper :n 2 3]
> define "sys "check [] [make "after 0 recycle make "after freespace sendl equal? :base :after make "base :after]
> make "base 0 make "after 0
> deep 1
Out of Space in deep
> check
false
> check
false
> deeper 1
Out of Space in deeper
> check
true
> launch [deep 1] launch [deeper 1] repeat 2 [sendl "turn]
turn
turn
> check
true
> repeat 2 [carefully [deeper 1] [sendl errormessage]]
Out of Space in deeper
Out of Space in deeper
> check
true
> sendl sum 1 first list 2 rc
3
