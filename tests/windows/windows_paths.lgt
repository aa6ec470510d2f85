# Paths in the Windows forms: backslashes and drive letters. The boot
# folder is a full path with its drive, ending with a backslash; plain
# paths follow the current directory, and "/" works as well as "\".
@only windows the paths have drive letters and backslashes
@file sub/x.txt
one
@end
@file Logo Code/lib.lgo
to twice :x
output product 2 :x
end
@end
> sendl bootprefix
~ [A-Z]:\\(.*\\)?
> sendl file? word bootprefix "kx.ini
true
> sendl filetostring "sub\x.txt
one
\
> sendl filesize "sub/x.txt
4
> sendl filetostring word bootprefix "sub\x.txt
one
\
> sendl file? word bootprefix "sub
true
> sendl file? "sub\
true
# "fload" and "savestring" use the folder Logo Code beside the boot text.
> fload "lib.lgo
> sendl twice 21
42
> savestring "saved.txt "abc
> sendl filetostring word bootprefix "|Logo Code\saved.txt|
abc
# The current directory moves; the boot folder does not.
> chdir word bootprefix "sub
> sendl filetostring "x.txt
one
\
> sendl filetostring "..\sub\x.txt
one
\
> sendl file? "kx.ini
false
> sendl file? word bootprefix "kx.ini
true
> chdir "..
> sendl file? "kx.ini
true
# A drive's root and the system's own folder exist; a drive that is not
# there, or a folder that is not, do not.
> sendl file? "C:\
true
> sendl file? "C:\windows
true
> sendl file? "C:\no\such\folder
false
> sendl filetostring "C:\no\such\folder\a.txt
filetostring does not like C:\no\such\folder\a.txt as input
> chdir "C:\no\such\folder
~ Path not found\.|The system cannot find the path specified\.
> memorytofile "C:\no\such\folder\a.bin 0 0
~ Path not found\.|The system cannot find the path specified\.
