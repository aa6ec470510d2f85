@only windows the paths have drive letters
> sendl sum 1 2
3
