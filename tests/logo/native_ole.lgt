# Methods of a COM-style object of the test library: a struct whose first
# word points to its table of methods.
@only linux it loads the Linux test library libnativetest.so
> dllprim "newobject "libnativetest.so "nt_object 257
> make "o newobject 7
# Slot 7 with two arguments: a primitive of three inputs.
> oleprim "combine 7 2
> sendl combine :o 3 4
734
> sendl combine :o 3
combine needs more inputs
> oleprim "base 0 0
> sendl base :o
7
# Word inputs arrive as UTF-16.
> oleprim "units 1 1
> sendl units :o "hello
5
> oleprim "unitat 2 2
> sendl unitat :o "AB 1
66
> sendl unitat :o "AB 2
0
> sendl unitat :o word "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz "abcdefghijklmnopqrstuvwxyz 77
122
# The same word to a DLL primitive is its 8-bit text.
> dllprim "tn "libnativetest.so "nt_text_and_number 2
> sendl tn "AB 0
65000
# Results are signed 32-bit.
> oleprim "minusone 3 0
> sendl minusone :o
-1
# The interface pointer is a number, never 0.
> sendl combine 0 3 4
combine does not like 0 as input
> sendl combine "abc 3 4
combine does not like abc as input
> oleprim "m 1 15
oleprim does not like 15 as input
> oleprim "m -1 0
oleprim does not like -1 as input
# "unicode" and "esw" through native memory: the long word's bytes are the
# UTF-16 code units and a zero unit.
> dllprim "copybytes "libc.so.6 "memcpy 259
> make "buffer malloc 16
> make "done copybytes :buffer unicode "AB 6
> sendl (list eb :buffer eb sum :buffer 1 eb sum :buffer 2 eb sum :buffer 3 eb sum :buffer 4 eb sum :buffer 5)
65 0 66 0 0 0
> sendl esw :buffer
AB
> sendl unitat :o esw :buffer 1
66
> free :buffer
