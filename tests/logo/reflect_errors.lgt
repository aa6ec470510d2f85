# Raising the kernel's errors by key, and reading its messages.
> error "errcdz 1 2
Cannot divide by zero
> sendl errorsym
errcdz
> sendl errormessage
Cannot divide by zero
> error "ERRCDZ 1 2
Cannot divide by zero
> error "errdnl "x "y
error does not like x as input
> error "errdnlr1 "x [y z]
error does not like [y z] as input
> error "errhnv [a b] 0
[a b] has no value
> error "errtf 1 2
errtf is not true or false
> error "errdkh 0 0
I don't know how to error
# A message text is its own key; the word Strings names code 0.
> error "|Cannot divide by zero| 0 0
Cannot divide by zero
> sendl errorsym
errcdz
> sendl getstringerror "Strings 1 2 3
make "
> error "strco 0 0
cont
> sendl errorsym
strco
> sendl getstringerror "errpluginmd 0 0 0
The data that the Tessarine WebPlayer requested, did not download successfully.
# Words that are no key, and keys that are not words.
> error "nokey 1 2
error does not like nokey as input
> error [errcdz] 1 2
error does not like [errcdz] as input
# Raised inside a procedure: the first Process's core text has no suffix.
> define "sys "raiser [] [error "errinf 0 0]
> raiser
Item not found in raiser
> sendl errormessage
Item not found in raiser
> sendl coreerrormessage
Item not found
> sendl errorsym
errinf
> sendl quotient 1 0
Cannot divide by zero
> sendl errorsym
errcdz
# "getstringerror" fills ! # @ and copies ~.
> sendl getstringerror "errdnl "x "y "z
z does not like x as input
> sendl getstringerror "errdrep [a b] [] "w
[] didn't report anything to w
> sendl getstringerror "errhnv [1 [2]] 0 0
[1 [2]] has no value
> sendl getstringerror "errtf 1 2 3
\~ is not true or false
> sendl getstringerror "errstop 1 2 3
Stopped.
> sendl getstringerror "nokey 1 2 3
getstringerror does not like nokey as input
> sendl getstringerror [errdnl] 1 2 3
getstringerror does not like [errdnl] as input
# "stringrecord": the table itself.
> sendl count stringrecord
57
> sendl first stringrecord
Strings
> sendl item 20 stringrecord
errdnl
> sendl item 21 stringrecord
@ does not like ! as input
