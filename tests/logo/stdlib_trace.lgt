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
