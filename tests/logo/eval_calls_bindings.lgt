# Inputs bound on entry and put back on return, in the shapes a call can
# take: names repeated, swapped between calls, read by the callee's
# callers, bound for the first time in a new Process, and rebound by tail
# calls in an object with its own namespace.
> make "x "gx
> define "sys "dup [x x] [output :x]
> sendl list dup 1 2 :x
2 gx
> define "sys "sw [a b n] [if equal? :n 0 [output list :a :b] output sw :b :a difference :n 1]
> sendl sw 1 2 3
2 1
> define "sys "peek [] [output :x]
> define "sys "shadow [x] [output list peek :x shadow2 sum :x 1]
> define "sys "shadow2 [x] [make "x sum :x 10 output :x]
> sendl list shadow 1 :x
[1 1] gx
> define "sys "nest [x] [if equal? :x 0 [output 1] output sum nest difference :x 1 nest difference :x 1]
> sendl nest 3
8
> define "sys "self [self] [output list :self self2]
> define "sys "self2 [] [output :self]
> sendl self 5
5 5
> launch [make "fr "no sendl list "first fresh1 1 2 make "fr "yes] define "sys "fresh1 [q1 q2] [output sum :q1 :q2]
first 3
> waituntil [equal? :fr "yes] sendl :fr
yes
> define "sys "fresh2 [r1 r2 r3 r4 r5 r6] [repeat 50 [make "junk makelist 100] output (list :r1 :r6 :r3)]
> launch [sendl fresh2 1 2 3 4 5 6 make "fr "again] waituntil [equal? :fr "again]
1 6 3
> define "sys "odd [3 [q]] [output "ran]
> carefully [sendl odd 1 2] [sendl errormessage]
I don't know how to odd
> sendl :x
gx
# Where the caller wants a value, the callee can tell.
> define "sys "want [] [if expected-to-output? [output "wanted] sendl "not]
> want
not
> sendl want
wanted
> define "sys "inner [] [output want]
> sendl inner
wanted
> repeat 2 [want sendl list want want]
not
wanted wanted
not
wanted wanted
# A procedure's output meets an infix operator after it; tail calls swap
# their inputs and keep the frame's locals.
> clone [] "calc
> copydef "sys "sendl "calc "sendl
> copydef "sys "output "calc "output
> copydef "sys "if "calc "if
> copydef "sys "list "calc "list
> copydef "sys "local "calc "local
> copydef "sys "make "calc "make
> copydef "sys "sum "calc "sum
> copydef "sys "repeat "calc "repeat
> copydef "sys "difference "calc "difference
> copydef "sys first [(] "calc first [(]
> copydef "sys first [)] "calc first [)]
> copydef "prim "+ "calc "+
> copydef "prim "- "calc "-
> copydef "prim "* "calc "*
> copydef "prim "= "calc "=
> define "calc "one [] [output 1]
> ask "calc [sendl one + 2 * 3 sendl 2 * one + 1 sendl (one) * 5]
7
3
5
> define "calc "tsw [a b n] [if :n = 0 [output list :a :b] local "t make "t :n tsw :b :a :n - 1]
> ask "calc [sendl tsw 1 2 3 sendl tsw 1 2 100000]
2 1
1 2
> define "calc "tcount [n acc] [if :n = 0 [output :acc] tcount :n - 1 :acc + 0.1]
> ask "calc [sendl tcount 30 0 - 3]
0
> sendl tcount 30 0
I don't know how to tcount
# "make" and "sum" in a loop, in an object where sums cancel and outside.
> make "s 0
> repeat 30 [make "s sum :s 0.1]
> sendl difference :s 3
1.33226762955e-15
> ask "calc [make "s 0 repeat 30 [make "s sum :s 0.1] sendl difference :s 3 sendl :s - 3]
0
0
> define "sys "steps [s] [repeat 3 [make "s sum :s 1 make "S sum :S 1] output :s]
> sendl list steps 0 :s
6 3
> make "big 2147483647
> repeat 2 [make "big sum :big 1]
> sendl :big
2147483649
> make "w "3
> repeat 2 [make "w sum :w "1.5]
> sendl :w
6
> repeat 2 [make "w sum :w "x]
sum does not like x as input
> sendl :w
6
