> die
> sendl sum 1 2
3
