# The value-stream reader: tagged values decoded one at a time from memory
# or from a mapped file.
@file Logo Code/bytes.lgo
to poke :a :bytes
dolist [b :bytes] [db :a :b make "a sum :a 1]
end
@end
> fload "bytes.lgo
> make "m malloc 64
> poke :m [1 6 97 0 2 0 0 248 63 0 0 0 0 255]
> openmemoryr :m
> make "v fileread
> sendl (list count :v first :v last :v)
2 a 1.5
> sendl list? :v
true
# Nested and empty lists, the empty list as a value, the end marker as no
# output.
> poke :m [1 1 6 98 0 1 255 255 0 255 0 255]
> openmemoryr :m
> make "v fileread
> sendl (list count :v count first :v type last :v type last first :v)
2 2 0 0
> sendl type fileread
0
> sendl fileread
fileread didn't report anything to sendl
# Long words, quoted and dotted words, data left in place, numbers.
> poke :m [7 104 105 0 4 120 0 5 121 0 21 3 0 0 0 65 66 67 2 0 0 240 191 0 0 0 0]
> openmemoryr :m
> make "w fileread
> sendl (list :w type :w)
hi 7
> sendl (list fileread fileread)
"x :y
> make "d fileread
> sendl esl :d 3
ABC
> sendl equal? :d sum :m 15
true
> sendl fileread
-1
# An unknown tag is consumed and refused.
> poke :m [3 6 122 0]
> openmemoryr :m
> sendl fileread
fileread does not like 3 as input
> sendl fileread
z
# From a file: reads stop at the end of the view, and nothing is read
# once the file is closed.
> poke :m [6 97 0 2 0 0 0 64 0 0 0 0 7 120 121]
> memorytofile "s.bin :m 15
> openfiler "s.bin
> sendl fileread
a
> sendl fileread
2
> sendl fileread
fileread does not like s.bin as input
> closefile
> sendl fileread
Bad file descriptor
> memorytofile "empty.bin :m 0
> openfiler "empty.bin
> sendl fileread
fileread does not like empty.bin as input
> closefile
> openfiler "missing.bin
openfiler does not like missing.bin as input
> openmemoryr :m
> sendl fileread
a
> closefile
> sendl fileread
2
> free :m
