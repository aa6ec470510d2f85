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

to address :w
output sum ifelse less? el :w 0 [sum el :w 4294967296] [el :w] product 4294967296 el sum :w 4
end
@end
> fload "bytes.lgo
> make "m malloc 64
# Nothing open yet: no block to read or write.
> sendl recordlength 0
Bad file descriptor
> openrecord "a
Bad file descriptor
> openwritefile "r.dat "hdr
> openrecord "group
> writeitemstring "n 42
> writeitemkey "e
> poke :m [1 2 3]
> appenditemdata :m 3
> closeRecord
> writeitemstring "t [a b]
> closewrite
> closewrite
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
Bad file descriptor
# A file read into a global block is the block the reader reads.
> make "b filetoglobal "r.dat
> sendl keydata 0 "t
a b
# A stream without an outer record; ending a record with none open does
# nothing.
> openfilew "bare.dat
> writeitem "a :m 2
> writeitemkey "b
> closeRecord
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
No such file or directory
> openfilew "no/such/r.dat
No such file or directory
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
> free :m
