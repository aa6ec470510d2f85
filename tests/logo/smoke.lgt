# The console answers a command with its output, then the prompt.
> sendl sum 1 2
3
> repeat 3 [sendl "hi]
hi
hi
hi
