# The value-stream reader: tagged values decoded one at a time from memory
# or from a mapped file.
# "stream" closes the stream first: a file that is mapped cannot be written
# over on every system.
@file Logo Code/bytes.lgo
to poke :a :bytes
dolist [b :bytes] [db :a :b make "a sum :a 1]
end

to stream :bytes
local "b
closefile
make "b malloc 16
poke :b :bytes
memorytofile "t.bin :b count :bytes
free :b
openfiler "t.bin
end
@end
> fload "bytes.lgo
# No stream opened yet.
> sendl fileread
fileread does not like [] as input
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
fileread does not like s.bin as input
# An empty file opens and has nothing to read.
> memorytofile "empty.bin :m 0
> openfiler "empty.bin
> sendl fileread
fileread does not like empty.bin as input
> closefile
> openfiler "missing.bin
openfiler does not like missing.bin as input
# Opening a file closes the one open before: the descriptor a later file
# gets is the one the first had, not a new one.
> make "w malloc 32
> openfilemap "s.bin :w
> make "fd el sum :w 8
> closeread
> openfiler "s.bin
> openfiler "empty.bin
> openfiler "s.bin
> sendl fileread
a
> closefile
> openfilemap "s.bin :w
> sendl equal? :fd el sum :w 8
true
> closeread
> free :w
# Truncated and corrupted streams: a tag, length or text that runs past
# the end of the file is refused, and the kernel goes on.
> stream [2 0 0 248]
> sendl fileread
fileread does not like t.bin as input
> stream [6 97 98]
> sendl fileread
fileread does not like t.bin as input
> stream [7 104]
> sendl fileread
fileread does not like t.bin as input
> stream [21 3 0]
> sendl fileread
fileread does not like t.bin as input
> stream [21 100 0 0 0 1 2]
> sendl fileread
fileread does not like t.bin as input
> stream [21 255 255 255 255 1]
> sendl fileread
fileread does not like t.bin as input
> stream [1 6 97 0 0]
> sendl fileread
fileread does not like t.bin as input
> stream [1 1 1 0 255]
> sendl fileread
fileread does not like t.bin as input
> closefile
> sendl sum 1 2
3
# A text that fills a whole page to its last byte with no zero after it.
> make "p malloc 4096
> memset :p 97 4096
> db :p 7
> memorytofile "page.bin :p 4096
> free :p
> openfiler "page.bin
> sendl fileread
fileread does not like page.bin as input
> closefile
> openmemoryr :m
> sendl fileread
a
> closefile
> sendl fileread
2
> free :m
