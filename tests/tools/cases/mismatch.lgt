> sendl sum 1 2
3
> wrong
3
