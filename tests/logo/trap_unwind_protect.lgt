# "unwind-protect" runs its clean-up after a normal end and after an error;
# the error then goes on, and its message is printed once, after the clean-up.
> unwind-protect [sendl 1] [sendl "cleanup]
1
cleanup
> unwind-protect [sendl 1 foo sendl 2] [sendl "cleanup]
1
cleanup
I don't know how to foo
> carefully [unwind-protect [foo] [sendl "cleanup]] [sendl errormessage]
cleanup
I don't know how to foo
# An error in the clean-up goes on in its place.
> unwind-protect [foo] [bar]
I don't know how to bar
