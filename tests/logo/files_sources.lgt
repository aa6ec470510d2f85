# Sources: plain ones from the source folder, scrambled ones from the boot
# folder, and the writing of scrambled files from plain sources.
@file Logo Code/a.lgo
to twice :x
output sum :x :x
end
sendl "never-run
@end
@file Logo Code/b.lgo
to thrice :x
output sum :x twice :x
end
@end
@file Logo Code/x.lgo
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
@end
@file Logo Code/plain.lgo
sendl "instructions-only
make "x 1
@end
> fload "a.lgo
> sendl twice 4
8
> fload "plain.lgo
> sendl :x
x has no value
> fload "nope.lgo
fload does not like nope.lgo as input
# Two sources joined and scrambled load as one text.
> encodefile [a.lgo b.lgo] "both.dll
> sendl equal? filesize "|Logo Code/both.dll| sum filesize "|Logo Code/a.lgo| filesize "|Logo Code/b.lgo|
true
> sendl member? "to filetostring "|Logo Code/both.dll|
false
> eload "|Logo Code/both.dll|
> sendl thrice 5
15
> encodefile [] "empty.dll
> sendl filesize "|Logo Code/empty.dll|
0
> eload "|Logo Code/empty.dll|
> encodefile [plain.lgo] "plain.dll
> eload "|Logo Code/plain.dll|
> sendl :x
x has no value
# A source that cannot be read names the output, which was made first.
> encodefile [a.lgo nope.lgo] "out.dll
encodefile does not like out.dll as input
> sendl file? "|Logo Code/out.dll|
true
> encodefile "a.lgo "out.dll
encodefile does not like a.lgo as input
> encodefile [[a.lgo]] "out.dll
encodefile does not like [a.lgo] as input
> encodefile [a.lgo] "no/such/out.dll
@linux No such file or directory
@windows ~ Path not found\.|The system cannot find the path specified\.
> eload "nope.dll
eload does not like nope.dll as input
# Scrambling twice gives the text back; the phrase repeats after 91 bytes.
> encodefile [a.lgo] "a.dll
> encodefile [a.dll] "a2.lgo
> sendl equal? filetostring "|Logo Code/a2.lgo| filetostring "|Logo Code/a.lgo|
true
> encodefile [x.lgo] "x.dll
> make "f filetomemory "|Logo Code/x.dll|
> sendl (list equal? eb :f eb sum :f 91 equal? eb :f eb sum :f 1)
true false
> free :f
# A composed path longer than the system takes is refused, naming the
# word given (for "encodefile", its output, as for any source); long
# messages are cut short.
> make "long "aaaaaaaaaa
> repeat 9 [make "long word :long :long]
> savestring :long "abc
~ savestring does not like a{200,}\.\.\.
> eload :long
~ eload does not like a{200,}\.\.\.
> fload :long
~ fload does not like a{200,}\.\.\.
> encodefile (list "a.lgo :long) "o.dll
encodefile does not like o.dll as input
> sendl sum 1 2
3
