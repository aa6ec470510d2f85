# "run", "if" and "ifelse": lists run as commands, or as the caller's
# expression when the form is an input.
> run [sendl 1 sendl 2]
1
2
> sendl run [sum 2 3]
5
> run "|sendl 42|
42
> run []
> sendl ifelse "true [1] [2]
1
> sendl ifelse "FALSE [1] [2]
2
> ifelse "true [sendl "yes] [sendl "no]
yes
> if "true [sendl "yes]
yes
> if "false [sendl "yes]
# "if" never outputs; its list's instructions may not produce values.
> sendl if "true [sendl "inner]
inner
if didn't report anything to sendl
> if "true [1]
I don't know what to do with 1
> if 1 [sendl 1]
1 is not true or false
> ifelse [a] [1] [2]
[a] is not true or false
# An expression list yields its first expression only.
> sendl run [sendl 3 4]
3
run didn't report anything to sendl
> sendl run [sum 1 2 sendl 4]
I don't know what to do with 3
