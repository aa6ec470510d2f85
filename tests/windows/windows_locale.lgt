# The decimal separator is the user's, from the system's locale settings
# (a German user here): numbers show with a comma, the kernel's own
# conversions keep the point, and the number test takes both.
@only windows the separator comes from the system's user locale
@locale de_DE.UTF-8
> sendl 3.5
3,5
> sendl sum 1.25 1
2,25
> sendl 1e20
1e+20
> sendl numtostring 2.5
2.5
> sendl sum stringtonum "2.5 1
3,5
> sendl number? "3,5
true
> sendl sum "3,5 1
4,5
