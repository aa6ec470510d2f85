# "carefully" runs its second list when the first fails; nothing is printed.
> carefully [sendl quotient 1 0] [sendl errormessage]
Cannot divide by zero
> carefully [sendl 1] [sendl 2]
1
> carefully [foo] []
> sendl carefully [sendl 1] [2]
1
carefully didn't report anything to sendl
# An error inside a procedure called in the first list unwinds it.
> define "sys "fails [x] [sendl :x foo sendl "never]
> carefully [fails 3] [sendl errormessage]
3
I don't know how to foo in fails
> sendl :x
x has no value
# The second list runs where "carefully" was called.
> define "sys "guard [x] [carefully [foo] [sendl :x]]
> guard "mine
mine
# "output" in the first list leaves the procedure.
> define "sys "out [] [carefully [output 1] [sendl "no] sendl "never]
> sendl out
1
# Errors in the second list are not caught.
> carefully [foo] [bar]
I don't know how to bar
> carefully [carefully [foo] [baz]] [sendl errormessage]
I don't know how to baz
