# The object a list runs in is replaced by a fresh clone of the same name,
# or killed and made again, halfway through an instruction: the words and
# variables read after that are the new object's, or the error says the
# list cannot go on.
> evalstring "|make-object animal sys|
> define "animal "speak [] [output "hello]
> clone "animal "pet
> define "pet "speak [] [output "own]
> ask "pet [make "v "petv]
> define "sys "reclone [] [clone "animal "pet output 1]
> ask "pet [repeat 2 [carefully [sendl list speak sum 1 reclone speak] [sendl errormessage]]]
own 2
Stopped.
> ask "pet [repeat 2 [carefully [sendl list :v sum 1 reclone :v] [sendl errormessage]]]
v has no value
v has no value
> clone "animal "pet
> ask "pet [make "v "petv]
> make "v "sysv
> define "sys "remake [] [kill-object "pet clone "animal "pet ask "pet [make "v "newpet] output 1]
> ask "pet [repeat 2 [carefully [sendl list :v sum 1 remake :v] [sendl errormessage]]]
petv 2
Stopped.
> ask "pet [sendl :v]
newpet
# Loop variables read through nested calls, and the value they give
# back when the loop ends or fails.
> make "i "gi
> dotimes [i 3] [sendl list :i sum 1 first list :i 2]
0 1
1 2
2 3
> sendl :i
gi
> dolist [i [a b c]] [carefully [sendl list :i sum 1 "x] [sendl errormessage]]
sum does not like x as input
sum does not like x as input
sum does not like x as input
> sendl :i
gi
> define "sys "dl [] [dolist [i [1 2]] [sendl :i clearname "sys "i] output :i]
> carefully [sendl dl] [sendl errormessage]
1
2
i has no value in dl
> make "i "back
> define "sys "lt [] [let [i 7] sendl :i make "i 8 sendl sum :i first list 1 2]
> lt
7
9
> sendl :i
back
