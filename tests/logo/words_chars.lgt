# Building words from printed text, and characters by code.
> sendl word "a "b
ab
> sendl (word "a "b "c)
abc
> sendl (word "a)
a
> sendl (word)
word needs more inputs
> sendl word "ab 12
ab12
> sendl number? word 1 2
true
> sendl sum word 1 2 1
13
# Lists are written without their outer brackets: one word with blanks.
> sendl word [a [b c]] "d
a [b c]d
> sendl count word [a [b c]] "d
8
> sendl string word "a [b c]
|ab c|
> sendl word [] "x
x
# "#word" writes numbers in hexadecimal, for that call only.
> sendl #word 255 16
0xff0x10
> sendl (#word 255)
0xff
> sendl #word "a 0
a0
> sendl #word -1 3.9
0xffffffff0x3
> sendl word 255 16
25516
# ".word" joins two words.
> sendl .word "ab "cd
abcd
> sendl .word "ab 12
ab12
> sendl .word "ab "
.word does not like  as input
> sendl .word [a] "b
.word does not like [a] as input
> sendl count .word "|aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa| "|bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
400
# "char" takes the low byte; "ascii" the code of the first character.
> sendl char 65
A
> sendl char 321
A
> sendl string char 256
||
> sendl char 0
char does not like 0 as input
> sendl char 65536
char does not like 65536 as input
> sendl ascii "a
97
> sendl ascii "abc
97
> sendl ascii 7
55
> sendl ascii char 200
200
> sendl ascii "
ascii does not like  as input
> sendl ascii [a]
ascii does not like [a] as input
# "lowercase" folds single bytes of the 8-bit code page.
> sendl lowercase "HeLLo
hello
> sendl lowercase 12
12
> sendl ascii lowercase char 196
228
> sendl lowercase "
lowercase does not like  as input
> sendl lowercase [A]
lowercase does not like [A] as input
# "makestring": a zeroed buffer that reads as the empty word.
> sendl count makestring 10
0
> sendl empty? makestring 10
true
> sendl string makestring 0
||
> sendl makestring -1
makestring does not like -1 as input
