@only plan9 no such system
> sendl sum 1 2
3
