# Lines for one system's kernel only: a Windows kernel's path ends in .exe.
> sendl sum 1 2
@linux 3
@windows 3
@linux > sendl "book
@linux book
@windows > repeat 3 [sendl "hi]
@windows hi
@windows hi
@windows hi
