# Global memory blocks in the Windows forms are the system's own movable
# blocks: the handle that "filetoglobal" and "openwritehandle" give is one
# the system locks and sizes, and a number that names no block of the
# system's is refused by it.
@only windows the handles are the system's global memory handles
@file Logo Code/bytes.lgo
to peek :a :n
local "out
make "out []
repeat :n [make "out lput eb :a :out make "a sum :a 1]
output :out
end
@end
> fload "bytes.lgo
> make "m malloc 16
> openwritefile "r.dat "hdr
> writeitemstring "t [a b]
> closewrite
> make "b filetoglobal "r.dat
> sendl and number? :b less? 0 :b
true
# The reader locks the block through its handle and reads the file's bytes.
> sendl keydata 0 "t
a b
> sendl equal? recordlength 0 filesize "r.dat
true
> copyrecorddata :m 0 4
> sendl equal? el :m filesize "r.dat
true
# A block written through a handle grows as records are added and is read
# back through the same handle.
> make "h openwritehandle "top
> writeitemstring "k "value
> closewrite
> sendl equal? :h :b
false
> openreadhandle :h
> sendl keystring 0 "k
value
> openreadhandle :b
> sendl keydata 0 "t
a b
# Numbers that are no handle of the system's.
> openreadhandle 12345
> sendl recordlength 0
~ Invalid handle\.|The handle is invalid\.
> openreadhandle sum :b 4
> sendl recordlength 0
~ Invalid handle\.|The handle is invalid\.
> openreadhandle 0
> sendl recordlength 0
~ Invalid handle\.|The handle is invalid\.
# An empty file still gets a block of its own.
> memorytofile "empty.txt :m 0
> make "e filetoglobal "empty.txt
> sendl and number? :e less? 0 :e
true
