# Inputs are bound dynamically: the procedures called see them, and the
# name's earlier meaning comes back on return.
> define "sys "show [] [sendl :x]
> define "sys "setx [x] [show]
> setx 5
5
> show
x has no value in show
> define "sys "nested [x] [setx sum :x 1 sendl :x]
> nested 1
2
1
# "output" and "stop" end the procedure at once.
> define "sys "pick [n] [if equal? :n 1 [output "one] output "other]
> sendl pick 1
one
> sendl pick 2
other
> define "sys "halt [] [sendl 1 stop sendl 2]
> halt
1
> stop
stop can only be used in a procedure
> output 1
output can only be used in a procedure
# Recursion.
> define "sys "fact [n] [if equal? :n 0 [output 1] output product :n fact difference :n 1]
> sendl fact 10
3628800
# Recursion without end runs out of space, and the prompt comes back.
> define "sys "deep [n] [deep sum :n 1]
> deep 1
Out of Space in deep
> sendl "alive
alive
> setx 7
7
# An input hides a global of the same name only while its procedure runs.
> make "x "global
> define "sys "vx [x] [show]
> vx "input
input
> sendl :x
global
