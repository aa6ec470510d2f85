# Libraries nobody here wrote, calling back into Logo as a user would.
# qsort through a "setcallback" entry of two arguments.
@only linux it loads Linux shared libraries (libc.so.6, libsqlite3.so.0)
> define "sys "compare [a b] [output difference el :a el :b]
> dllprim "qsort "libc.so.6 "qsort 4
> make "array malloc 20
> dl :array 30 dl sum :array 4 -10 dl sum :array 8 40 dl sum :array 12 20 dl sum :array 16 0
> make "done qsort :array 5 4 setcallback "sys "compare 2
> sendl (list el :array el sum :array 4 el sum :array 8 el sum :array 12 el sum :array 16)
-10 0 20 30 40
> free :array
# sqlite3: each row of a query collected into a Logo list by the callback.
> define "sys "unsigned [x] [if less? :x 0 [output sum :x 4294967296] output :x]
> define "sys "word64 [a] [output sum unsigned el :a product 4294967296 el sum :a 4]
> define "sys "row [data n values names] [make "r [] dotimes [i :n] [make "r lput es word64 sum :values product 8 :i :r] make "rows lput :r :rows output 0]
> dllprim "sqlopen "libsqlite3.so.0 "sqlite3_open 2
> dllprim "sqlexec "libsqlite3.so.0 "sqlite3_exec 5
> dllprim "sqlclose "libsqlite3.so.0 "sqlite3_close 1
> make "handle malloc 8
> sendl sqlopen ":memory: :handle
0
> make "db word64 :handle
> make "rows []
> sendl sqlexec :db "|CREATE TABLE t(a, b); INSERT INTO t VALUES(1, 'one'); INSERT INTO t VALUES(2, 'two'); INSERT INTO t VALUES(3, 'three')| 0 0 0
0
> sendl sqlexec :db "|SELECT a, b FROM t ORDER BY a DESC; SELECT count(*) FROM t| setcallback "sys "row 4 0 0
0
> sendl :rows
[3 three] [2 two] [1 one] [3]
# An output of 1 asks sqlite3 to stop: it answers 4 (aborted).
> define "sys "row [data n values names] [output 1]
> sendl sqlexec :db "|SELECT a FROM t| setcallback "sys "row 4 0 0
4
> sendl sqlclose :db
0
> free :handle
