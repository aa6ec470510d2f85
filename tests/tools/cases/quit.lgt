> sendl sum 1 2
3
> .quit
