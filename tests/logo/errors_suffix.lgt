# An error inside a procedure names the procedure it happened in.
> define "sys "square [n] [sendl product :n :n foo]
> square 3
9
I don't know how to foo in square
> define "sys "outer [] [inner]
> define "sys "inner [] [sendl :missing]
> outer
missing has no value in inner
> define "sys "noout [] [sendl 1]
> sendl noout
1
noout didn't report anything to sendl
> define "sys "early [] [stop]
> sendl early
early didn't report anything to sendl
> define "sys "valued [] [output 5]
> valued
I don't know what to do with 5
> define "sys "asks [x] [sendl :x]
> asks
asks needs more inputs
> define "sys "inargs [] [asks]
> inargs
asks needs more inputs in inargs
# At the top level there is no suffix.
> sendl quotient 1 0
Cannot divide by zero
