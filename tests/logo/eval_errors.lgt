# How the evaluator reports what it cannot do.
> foo
I don't know how to foo
> sendl 2 3
2
I don't know what to do with 3
> 5
I don't know what to do with 5
> sendl
sendl needs more inputs
> sendl sendl 1
1
sendl didn't report anything to sendl
> sendl :nothing
nothing has no value
> sendl "quoted
quoted
> sendl [a [b] c]
a [b] c
# A word that spells a number evaluates as that number.
> sendl run (list word 1 2)
12
> sendl sum run (list word 1 2) 1
13
> run (list word "fo "o)
I don't know how to foo
# Infix operators need an object that allows them.
> sendl 1 + 2
1
I don't know how to +
