# A real COM object of the system, made by CoCreateInstance (which needs
# the OLE that the kernel started at boot), driven through its interfaces.
@only windows it makes a COM object of the system and uses its class-identifier texts
> dllprim "create "wintest.dll "wt_create 257
> dllprim "wordat "wintest.dll "wt_read_word 257
> make "class malloc 16
> duid :class "{00021401-0000-0000-c000-000000000046}
> sendl euid :class
{00021401-0000-0000-C000-000000000046}
> make "link create :class
> sendl equal? :link 0
false
# IUnknown: QueryInterface, AddRef, Release.
> oleprim "queryinterface 0 2
> oleprim "addref 1 0
> oleprim "release 2 0
> make "iid malloc 16
> make "out malloc 8
> duid :iid "{00000000-0000-0000-C000-000000000046}
> sendl queryinterface :link :iid :out
0
> sendl equal? wordat :out :link
true
> sendl (list addref :link release :link release :link)
3 2 1
# An interface the object does not have: E_NOINTERFACE, a negative result.
> duid :iid "{12345678-9ABC-DEF0-0123-456789ABCDEF}
> sendl queryinterface :link :iid :out
-2147467262
> sendl wordat :out
0
# IShellLinkW: a word input reaches the method as UTF-16, and "esw" reads
# the UTF-16 text the object gives back.
> duid :iid "{000214F9-0000-0000-C000-000000000046}
> sendl queryinterface :link :iid :out
0
> make "w wordat :out
> oleprim "setdescription 7 1
> oleprim "getdescription 6 2
> sendl setdescription :w "|a description of the link|
0
> make "text malloc 128
> sendl getdescription :w :text 64
0
> sendl esw :text
a description of the link
> sendl (list release :w release :link)
1 0
> free :text free :out free :iid
# CLSIDFromString and StringFromCLSID behind "duid" and "euid".
> duid :class "{ABCDEFAB-CDEF-ABCD-EFAB-CDEFABCDEFAB}
> sendl (list eb :class eb sum :class 3 eb sum :class 4 eb sum :class 8 eb sum :class 15)
171 171 239 239 171
> sendl euid :class
{ABCDEFAB-CDEF-ABCD-EFAB-CDEFABCDEFAB}
# The name of a registered class stands for its identifier.
> duid :class "Scripting.Dictionary
> sendl euid :class
{EE09B103-97E0-11CF-978F-00A02463E06F}
> duid :class "notaclassid
duid does not like notaclassid as input
> duid :class "{12345678-9ABC-DEF0-0123-456789ABCDEFG
duid does not like {12345678-9ABC-DEF0-0123-456789ABCDEFG as input
> sendl euid :class
{EE09B103-97E0-11CF-978F-00A02463E06F}
> free :class
