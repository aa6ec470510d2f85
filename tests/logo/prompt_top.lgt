# The top-level prompt: each line runs under its own catch frame; an error
# prints its message once and the prompt comes again.
> foo
I don't know how to foo
# An empty line gives the prompt again, without the old message.
>
> sendl "next
next
# "co" and "goto" where no loop waits change nothing, and no old message
# comes back at the next prompt.
> foo
I don't know how to foo
> define "sys "never [] []
> co
> goto "sys "never
>
> sendl "still
still
# A long line is one command, whatever its length.
> sendl "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
> repeat 3 [send "x] repeat 3 [send "y] repeat 3 [send "z] repeat 3 [send "x] repeat 3 [send "y] repeat 3 [send "z] repeat 3 [send "x] repeat 3 [send "y] repeat 3 [send "z] sendl "end
xxxyyyzzzxxxyyyzzzxxxyyyzzzend
# Unbalanced brackets and parentheses.
> sendl [1 2
1 2
> ((((
> sendl ((sum 1 2)
3
> ))
) in wrong place
