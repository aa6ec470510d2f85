# Functions of the system's own libraries bound as primitives. In the
# 32-bit build they remove their own arguments (the Win32 convention);
# wsprintfA, of the C convention, leaves them, and works as well.
@only windows it binds functions of the system DLLs kernel32 and user32 and of wintest.dll
> dllprim "len "kernel32 "lstrlenA 1
> sendl len "hello
5
> sendl len word "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz "abcdefghijklmnopqrstuvwxyz
78
> dllprim "muldiv "kernel32 "MulDiv 3
> sendl (list muldiv 7 9 3 muldiv 5 1 2 muldiv -5 1 2 muldiv 1 1 0 muldiv 2147483647 2 1)
21 3 -3 -1 -1
# Five arguments, then three, through a rectangle in native memory.
> dllprim "setrect "user32 "SetRect 5
> dllprim "offsetrect "user32 "OffsetRect 3
> make "r malloc 16
> sendl setrect :r 1 2 3 -4
1
> sendl offsetrect :r 10 20
1
> sendl (list el :r el sum :r 4 el sum :r 8 el sum :r 12)
11 22 13 16
> free :r
> dllprim "format "user32 "wsprintfA 4
> make "b malloc 64
> sendl format :b "|%d-%s| -42 "xyz
7
> sendl es :b
-42-xyz
> free :b
# Sixteen inputs, each weighed by its place; numbers truncate toward zero.
> dllprim "w16 "wintest.dll "wt_weigh16 16
> sendl w16 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16
1496
> sendl w16 -1.9 0.9 -0.9 0 0 0 0 0 0 0 0 0 0 0 0 16.5
255
# More inputs than the function takes: the kernel puts its stack back after
# every call, however many words the function removed.
> dllprim "len3 "kernel32 "lstrlenA 3
> repeat 2000 [make "n len3 "abc 1 2]
> sendl :n
3
# A whole machine word: the module handle of the kernel itself.
> dllprim "module "kernel32 "GetModuleHandleA 257
> sendl equal? module 0 getmaininstance
true
# Paths with a drive and either separator.
> dllprim "len "C:\windows\system32\kernel32.dll "lstrlenA 1
> sendl len "abc
3
> dllprim "len "C:/windows/system32/kernel32.dll "lstrlenA 1
> sendl len "abcd
4
# Failures make no binding.
> dllprim "x "no-such-library "lstrlenA 1
dllprim does not like no-such-library as input
> dllprim "x "kernel32 "NoSuchEntry 1
dllprim does not like NoSuchEntry as input
> sendl x "abc
I don't know how to x
