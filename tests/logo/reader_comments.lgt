# A ";" comment ends at a line feed as well as at a carriage return, so a
# text with Linux line ends reads line by line.
@file kx.ini
; Instructions run when the kernel starts.
; Put start-up lines here, for example:  sendl [ready]
sendl [ready]
sendl "second ; a comment after an instruction
@end
ready
second
@file Logo Code/greet.lgo
; greetings
to greet :name
sendl se [hello] :name ; say hello
sendl "more
end
@end
> evalstring filetostring word bootprefix "|Logo Code/greet.lgo|
> greet "ann
hello ann
more
# Carriage-return line ends read exactly as before.
> evalstring (word "|to cr1| char 13 "|sendl "a ; one| char 13 "|sendl "b| char 13 "end)
> cr1
a
b
> evalstring (word "|to crlf1| char 13 char 10 "|sendl "c ; two| char 13 char 10 "|sendl "d| char 13 char 10 "end)
> crlf1
c
d
# At the prompt and in lists.
> sendl 1 ; the rest is a comment [
1
> run (word "|sendl "x ; y| char 10 "|sendl "z|)
x
z
