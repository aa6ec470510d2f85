# The library's TraceStart and TraceEnd: indented call and return lines.
@shipped
@file Logo Code/fib.lgo
to fib :n
if less? :n 2 [output :n]
output sum fib difference :n 1 fib difference :n 2
end
to greet :who :what
sendl se :who :what
end
@end
> evalstring filetostring word bootprefix "|Logo Code/fib.lgo|
> trace "sys "fib
> sendl fib 3
( fib 3 )
 ( fib 2 )
  ( fib 1 )
  fib outputs 1
  ( fib 0 )
  fib outputs 0
 fib outputs 1
 ( fib 1 )
 fib outputs 1
fib outputs 2
2
> trace "sys "greet
> greet "ann [b c]
( greet ann [b c] )
ann b c
greet stops
> untrace "sys "fib
> sendl fib 3
2
# What a traced procedure outputs is not held once the caller drops it
# (a quiet TraceEnd here: the output is long).
> define "sys "big [] [output makelist 5000]
> define "sys "TraceEnd [object name depth outputs value] []
> trace "sys "big make "fs 0 make "b1 0 make "b2 0 make "a1 0 make "a2 0
> recycle make "fs freespace make "b1 first :fs make "b2 item 2 :fs make "fs 0
> sendl count big
( big )
5000
> recycle make "fs freespace make "a1 first :fs make "a2 item 2 :fs make "fs 0
> sendl (list difference :a1 :b1 difference :a2 :b2)
0 0
