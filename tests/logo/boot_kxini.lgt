# Without app.dll the whole of kx.ini, beside the kernel, runs as one
# instruction list before the first prompt.
@file kx.ini
sendl "hello
sendl sum 1 2
@end
hello
3
> sendl file? word bootprefix "kx.ini
true
> sendl file? word bootprefix "app.dll
false
# The boot folder ends with a separator, on Windows after a drive letter.
> sendl bootprefix
@linux ~ /.*/
@windows ~ [A-Z]:\\.*\\
# Plain paths follow the current directory; the boot folder does not move.
> chdir bootprefix
> sendl file? "kx.ini
true
> setprefix "/no/such/folder/at/all
@linux ~ .*No such file or directory.*
@windows ~ .*(Path not found\.|The system cannot find the path specified\.).*
> sendl file? "kx.ini
true
> sendl count filetostring "kx.ini
27
> sendl filetostring "missing.txt
~ filetostring does not like missing.txt as input.*
> sendl file? "
~ file\? does not like .* as input.*
