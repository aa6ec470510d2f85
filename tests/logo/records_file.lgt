# Record files on disk: written with positioned writes and patched
# lengths, read back through a read-only view.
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

to records :bytes
local "b
make "b malloc 32
poke :b :bytes
memorytofile "c.dat :b count :bytes
free :b
openreadfile "c.dat
end

to address :w
output sum ifelse less? el :w 0 [sum el :w 4294967296] [el :w] product 4294967296 el sum :w 4
end
@end
> fload "bytes.lgo
> make "m malloc 64
# Nothing open yet: no block to read or write.
> sendl recordlength 0
@linux Bad file descriptor
@windows ~ Invalid handle\.|The handle is invalid\.
> openrecord "a
@linux Bad file descriptor
@windows ~ Invalid handle\.|The handle is invalid\.
> openwritefile "r.dat "hdr
> openrecord "group
> writeitemstring "n 42
> writeitemkey "e
> poke :m [1 2 3]
> appenditemdata :m 3
> closeRecord
> writeitemstring "t [a b]
> closewrite
# With no stream being written there is nothing to end or close.
> closewrite
closewrite does not like [] as input
> openreadfile "r.dat
> sendl equal? recordlength 0 filesize "r.dat
true
> make "g &key 0 "group
> sendl (list :g recordkey :g keydata :g "n type keystring :g "n)
8 group 42 6
> sendl recordlength &key :g "e
9
> copyrecorddata :m &recorddata &key :g "e 3
> sendl peek :m 3
1 2 3
> sendl keydata 0 "t
a b
> closeread
> sendl recordlength 0
@linux Bad file descriptor
@windows ~ Invalid handle\.|The handle is invalid\.
# A file read into a global block is the block the reader reads.
> make "b filetoglobal "r.dat
> sendl keydata 0 "t
a b
# A stream without an outer record ends with none open; ending a record
# when none is open is refused.
> openfilew "bare.dat
> writeitem "a :m 2
> writeitemkey "b
> closeRecord
closeRecord does not like [] as input
> closewrite
> sendl filesize "bare.dat
14
# The view's address, the descriptor and the view's length, one machine
# word each.
> openfilemap "bare.dat :m
> make "view address :m
> sendl peek :view 4
8 0 0 0
> sendl el sum :m 16
14
> sendl eb sum :view 4
97
> sendl recordlength 8
6
> closeread
# A new file starts with no record open, whatever was left open before.
> make "h openwritehandle "left
> openrecord "open
> openfilew "fresh.dat
> writeitemkey "k
> closewrite
> openreadfile "fresh.dat
> sendl (list filesize "fresh.dat recordlength 0 recordkey 0)
6 6 k
> closeread
> openreadfile "missing.dat
openreadfile does not like missing.dat as input
> openfilemap "missing.dat :m
openfilemap does not like missing.dat as input
> openwritefile "no/such/r.dat "h
@linux No such file or directory
@windows ~ Path not found\.|The system cannot find the path specified\.
> openfilew "no/such/r.dat
@linux No such file or directory
@windows ~ Path not found\.|The system cannot find the path specified\.
# Malformed data is refused rather than followed: a child of length 0
# would otherwise be searched for ever.
> memset :m 0 20
> poke :m [20 0 0 0 0]
> memorytofile "bad.dat :m 20
> openreadfile "bad.dat
> sendl keystring 0 "x
keystring does not like 5 as input
> sendl recordkey 5
recordkey does not like 5 as input
> closeread
# Truncated and corrupted files: a length past the end of the file or of
# the parent, a key with no zero, a list cut off, a length of 4 GB.
> openwritefile "whole.dat "h
> writeitemstring "k [1 2]
> closewrite
> make "f filetomemory "whole.dat
> memorytofile "cut.dat :f 12
> free :f
> openreadfile "cut.dat
> sendl keydata 0 "k
keydata does not like 0 as input
> closeread
> records [16 0 0 0 104 0 20 0 0 0 107 0 49 50 51 52]
> sendl keystring 0 "k
keystring does not like 6 as input
> closeread
> records [8 0 0 0 97 98 99 100]
> sendl recordkey 0
recordkey does not like 0 as input
> closeread
> records [255 255 255 255 0]
> sendl recordlength 0
recordlength does not like 0 as input
> closeread
> records [10 0 0 0 104 0 91 49 32 50]
> sendl recorddata 0
1 2
> closeread
> sendl sum 1 2
3
# The same in a block read from the file, which the reader also bounds.
> make "b filetoglobal "c.dat
> sendl recorddata 0
1 2
> sendl recordkey 6
recordkey does not like 6 as input
> make "b filetoglobal "cut.dat
> sendl keystring 0 "k
keystring does not like 0 as input
# The example record file, byte by byte: the outer record's length and
# key, then its one item's length, key and data.
> openwritefile "x.dat "x
> writeitemstring "a 12
> closewrite
> make "f filetomemory "x.dat
> sendl (list filesize "x.dat el :f eb sum :f 4 eb sum :f 5 el sum :f 6 eb sum :f 10 eb sum :f 11 eb sum :f 12 eb sum :f 13)
14 14 120 0 8 97 0 49 50
> free :f
> openreadfile "x.dat
> sendl (list keydata 0 "a recordkey &key 0 "a)
12 a
> closeread
> free :m
