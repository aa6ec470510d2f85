# An interface built in Logo from thunks and a callback record, called by
# native code as a client of the interface would.
@only linux it loads Linux shared libraries (libnativetest.so, libc.so.6, libsqlite3.so.0); the Windows forms are in tests/windows
> define "sys "dq [a v] [dl :a :v dl sum :a 4 int quotient :v 4294967296]
> define "sys "add [self a b] [output sum :a :b]
> define "sys "mul [self a b] [output product :a :b]
> define "sys "who [self a b] [output difference :self :rec]
> make "methods malloc 24
> dq :methods getobjectcall 0 2
> dq sum :methods 8 getobjectcall 1 2
> dq sum :methods 16 getobjectcall 2 2
> make "rec malloc 40
> dq :rec :methods
> dq sum :rec 8 offset "sys
> dq sum :rec 16 offset "add
> dq sum :rec 24 offset "mul
> dq sum :rec 32 offset "who
> dllprim "callmethod "libnativetest.so "nt_call_method 4
> sendl callmethod :rec 0 6 7
13
> sendl callmethod :rec 1 6 7
42
# The first input is the record's address.
> sendl callmethod :rec 2 0 0
0
> oletrace "true
> sendl callmethod :rec 1 -2 3.5
~ -> sys mul [0-9]+
-6
> oletrace "false
# The same record as an interface of the OLE primitives.
> oleprim "imul 1 2
> sendl imul :rec 5 5
25
# A procedure word that names nothing: the callback gives 0 and the
# error shows once the native call has returned.
> dq sum :rec 24 offset "nosuchprocedure
> sendl callmethod :rec 1 6 7
I don't know how to nosuchprocedure
> sendl callmethod :rec 0 1 1
2
> free :rec free :methods
# Class identifiers: their text and their 16 bytes.
> make "id malloc 16
> duid :id "{12345678-9ABC-DEF0-0123-456789ABCDEF}
> sendl euid :id
{12345678-9ABC-DEF0-0123-456789ABCDEF}
> sendl (list eb :id eb sum :id 3 eb sum :id 4 eb sum :id 8 eb sum :id 15)
120 18 188 1 239
> duid :id "{abcdefab-cdef-abcd-efab-cdefabcdefab}
> sendl euid :id
{ABCDEFAB-CDEF-ABCD-EFAB-CDEFABCDEFAB}
> duid :id "notaclassid
duid does not like notaclassid as input
> duid :id "{12345678-9ABC-DEF0-0123-456789ABCDEFG
duid does not like {12345678-9ABC-DEF0-0123-456789ABCDEFG as input
> sendl euid :id
{ABCDEFAB-CDEF-ABCD-EFAB-CDEFABCDEFAB}
> sendl euid 0
euid does not like 0 as input
> free :id
# The command line after the program name, at the address of slot 2.
> sendl es getmainargs 2
~ .*--console 127\.0\.0\.1:[0-9]+.*
