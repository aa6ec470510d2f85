# Whole files: sizes, a file read into a word, heap memory or a global
# block, memory and texts written to files, the path test.
@file data.txt
hello
@end
@file empty.txt
@end
@file Logo Code/bytes.lgo
to poke :a :bytes
dolist [b :bytes] [db :a :b make "a sum :a 1]
end

to peek :a :n
local "out
make "out []
repeat :n [make "out lput eb :a :out make "a sum :a 1]
output :out
end
@end
> fload "bytes.lgo
> sendl filesize "data.txt
6
> sendl filesize "empty.txt
0
> sendl filetostring "data.txt
hello
\
> sendl count filetostring "empty.txt
0
> sendl type filetostring "empty.txt
7
# A zero byte ends the word's text; the size counts every byte.
> make "m malloc 8
> poke :m [97 0 98]
> memorytofile "zero.bin :m 3
> sendl filesize "zero.bin
3
> sendl filetostring "zero.bin
a
> memorytofile "none.bin :m 0
> sendl filesize "none.bin
0
> make "h filetomemory "zero.bin
> sendl peek :h 3
97 0 98
> free :h
> make "h filetomemory "empty.txt
> sendl greater? :h 0
true
> free :h
> sendl number? filetoglobal "data.txt
true
# The text alone, no zero after it, in the source folder.
> savestring "s.txt "abc
> sendl filesize "|Logo Code/s.txt|
3
> savestring "n.txt 42
> sendl filetostring "|Logo Code/n.txt|
42
> savestring "s.txt [a b]
savestring does not like [a b] as input
> sendl file? "data.txt
true
> sendl file? "|Logo Code|
true
> sendl file? "nothing.txt
false
> sendl file? []
file? does not like [] as input
# Files that cannot be read name the word given; files that cannot be
# created report the system's text.
> sendl filesize "nothing.txt
filesize does not like nothing.txt as input
> sendl filetomemory "nothing.txt
filetomemory does not like nothing.txt as input
> sendl filetoglobal "nothing.txt
filetoglobal does not like nothing.txt as input
> sendl filetostring "|Logo Code|
filetostring does not like Logo Code as input
> memorytofile "no/such/folder/x.bin :m 1
@linux No such file or directory
@windows ~ Path not found\.|The system cannot find the path specified\.
> savestring "no/such/x.txt "abc
@linux No such file or directory
@windows ~ Path not found\.|The system cannot find the path specified\.
> memorytofile "neg.bin :m -1
memorytofile does not like -1 as input
> sendl file? "neg.bin
false
> free :m
# A device that never ends is read no further than the arena could hold.
> make "z filetostring "/dev/zero
Out of Space
> sendl "next
next
