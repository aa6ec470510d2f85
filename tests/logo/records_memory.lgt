# Record files in a global memory block: written as a stream with lengths
# patched in at each end, read back by offset and key.
@file Logo Code/bytes.lgo
to peek :a :n
local "out
make "out []
repeat :n [make "out lput eb :a :out make "a sum :a 1]
output :out
end
@end
> fload "bytes.lgo
> make "m malloc 64
> make "h openwritehandle "x
> writeitemstring "a 12
> closewrite
> openreadhandle :h
> sendl recordlength 0
14
> copyrecorddata :m 0 14
> sendl peek :m 14
14 0 0 0 120 0 8 0 0 0 97 0 49 50
> sendl (list recordkey 0 &recorddata 0 &key 0 "a recordlength 6 recordkey 6)
x 6 6 8 a
> sendl (list type keystring 0 "a type keydata 0 "a type recorddata 6)
6 2 2
> sendl keystring 0 "A
\
> sendl type keystring 0 "zz
0
> sendl type &key 0 "A
0
# Items of raw bytes, empty items grown by appended data, nested records,
# lists as text.
> make "h openwritehandle "top
> openrecord "inner
> writeitemstring "list [1 [2 3]]
> writeitemkey "k
> appenditemdata :m 3
> closeRecord
> writeitem "raw :m 4
> writeitemstring "word "|two words|
> closewrite
> openreadhandle :h
> make "inner &key 0 "inner
> sendl :inner
8
> sendl keydata :inner "list
1 [2 3]
> sendl count keydata :inner "list
2
> sendl keystring :inner "list
[
> make "k &key :inner "k
> sendl recordlength :k
9
> copyrecorddata :m sum &recorddata :k 0 3
> sendl peek :m 3
14 0 0
> sendl recordlength &key 0 "raw
12
> sendl keydata 0 "word
two words
> sendl equal? recordlength 0 sum &key 0 "word recordlength &key 0 "word
true
> sendl keystring 0 "missing
\
# Offsets and lengths are checked against the block.
> sendl recordlength 1000
recordlength does not like 1000 as input
> sendl recordkey -1
recordkey does not like -1 as input
> sendl keystring &key 0 "raw "z
keystring does not like 53 as input
> copyrecorddata :m 0 10000
copyrecorddata does not like 0 as input
> openrecord "|aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
openrecord does not like aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa as input
# A block grows past its first 4096 bytes as writes need.
> make "s "aaaaaaaaaa
> repeat 9 [make "s word :s :s]
> make "h openwritehandle "big
> writeitemstring "s :s
> writeitemkey "after
> closewrite
> openreadhandle :h
> sendl (list recordlength 0 recordlength &key 0 "s &key 0 "after)
5144 5126 5134
> copyrecorddata :m 5133 1
> sendl eb :m
97
# At most 1000 records are open at once, the outer one included: one
# more is refused, naming its key; the stream goes on.
> make "h openwritehandle "deep
> repeat 999 [openrecord "k]
> openrecord "k
openrecord does not like k as input
> repeat 999 [closeRecord]
> closewrite
> openreadhandle :h
> sendl (list recordlength 0 recordkey &key 0 "k)
6003 k
# Ending a record when none is open, or closing with no stream written,
# is refused; the block is left as it was.
> make "h openwritehandle "x
> closeRecord
> closeRecord
closeRecord does not like [] as input
> closewrite
> closewrite
closewrite does not like [] as input
> openreadhandle :h
> sendl recordlength 0
6
> free :m
