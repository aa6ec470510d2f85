> extra
one
> sendl sum 1 2
3
