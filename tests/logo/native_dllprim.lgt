# Functions of the C library and of the test library bound as primitives.
@only linux it loads Linux shared libraries (libc.so.6, libnativetest.so)
> dllprim "len "libc.so.6 "strlen 1
> sendl len "hello
5
> sendl len word "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz "abcdefghijklmnopqrstuvwxyz
78
> dllprim "absolute "libc.so.6 "abs 1
> sendl absolute -42.7
42
> dllprim "atoi "libc.so.6 "atoi 1
> sendl atoi "-1234
-1234
# A pointer result: 256 added to the count gives the whole machine word.
> dllprim "getenv "libc.so.6 "getenv 257
> sendl getenv "NO_SUCH_VARIABLE_HERE
0
> sendl less? 0 getenv "PATH
true
> dllprim "cosine "libm.so.6 "cos 1
> dllprim "allbits "libnativetest.so "nt_all_bits 0
> sendl allbits
-1
> dllprim "big "libnativetest.so "nt_big_word 256
> sendl equal? big 1099511627776
true
> dllprim "big32 "libnativetest.so "nt_big_word 0
> sendl big32
0
# Sixteen inputs, each weighed by its place; numbers truncate toward zero.
> dllprim "w16 "libnativetest.so "nt_weigh16 16
> sendl w16 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16
1496
> sendl w16 -1.9 0.9 -0.9 0 0 0 0 0 0 0 0 0 0 0 0 16.5
255
# A word goes as the address of its text, a number as a number, in order.
> dllprim "tn "libnativetest.so "nt_text_and_number 2
> sendl tn "A 7.9
65007
> sendl tn "123 0
49000
> sendl tn [a] 0
tn does not like [a] as input
> sendl tn "A equal? 1 1
tn does not like true as input
# The text is the kernel's own: what the function writes there stays.
> make "t word "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz "abcdefghijklmnopqrstuvwxyz
> dllprim "upcase "libnativetest.so "nt_upcase 1
> sendl upcase :t
78
> sendl :t
ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ
# A name already bound is bound again.
> dllprim "len "libc.so.6 "atoi 1
> sendl len "42
42
# Failures make no binding.
> dllprim "x "no-such-library.so "strlen 1
dllprim does not like no-such-library.so as input
> dllprim "x "libc.so.6 "no_such_entry 1
dllprim does not like no_such_entry as input
> dllprim "x "libm.so.6 "no_such_entry 1
dllprim does not like no_such_entry as input
> dllprim "x "libc.so.6 "strlen 17
dllprim does not like 17 as input
> dllprim "x "libc.so.6 "strlen -1
dllprim does not like -1 as input
> dllprim "x "libc.so.6 "strlen 512
dllprim does not like 512 as input
> dllprim "x [libc.so.6] "strlen 1
dllprim does not like [libc.so.6] as input
> sendl x "abc
I don't know how to x
