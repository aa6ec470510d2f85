# Methods of a COM-style object of the test library: a struct whose first
# word points to its table of methods.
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
