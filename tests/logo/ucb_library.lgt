# The Berkeley-dialect library lives in the object "ucb": infix works
# there, its procedures take templates, and "sys" stays as it was.
@shipped
> ucb
> ask "ucb [print map [? * ?] [1 2 3]]
1 4 9
> ask "ucb [print map [word # ?] [a b]]
1a 2b
> ask "ucb [print map "first [ab cd]]
a c
> ask "ucb [print map [[x] :x + 1] [1 2]]
2 3
> ask "ucb [print filter [? > 1] [1 2 3] print reduce "sum [1 2 3 4] print map.se [list ? ?] [a b]]
2 3
10
a a b b
> ask "ucb [print find [? > 1] [1 2 3] print cascade 3 [? * 2] 1 print crossmap [word ?1 ?2] [[a b] [1 2]]]
2
8
a1 a2 b1 b2
> ask "ucb [foreach [a b] [type ?] print "|| for [i 1 7 3] [type :i] print "|| for [i 3 1] [type :i] print "||]
ab
147
321
> ask "ucb [make "n 0 while [:n < 3] [make "n :n + 1] print :n do.while [make "n :n - 1] [:n > 0] print :n]
3
0
> ask "ucb [make "s [] push "s 1 push "s 2 print pop "s queue "s 3 print :s print dequeue "s]
2
1 3
1
> ask "ucb [pprop "p "a 1 pprop "p "b 2 pprop "p "a 3 print gprop "p "a show plist "p print emptyp gprop "p "c]
3
[a 3 b 2]
true
> ask "ucb [make "m mdarray [2 3] mdsetitem [2 1] :m "x show :m print mditem [2 1] :m]
[[[] [] []] [x [] []]]
x
> ask "ucb [print remdup [a b a c b] print uppercase "abc print equalp "a "A show quoted "a]
a c b
ABC
true
"a
# catch and throw: a throw ends the innermost catch of its tag, with or
# without a value; other tags and real errors pass through with their own
# message; "error catches errors but not throws.
> ask "ucb [print catch "x [1 + 2] catch "x [print 5] print catch "x [catch "y [ucb.throw.value "x 7] 8]]
3
5
7
> ask "ucb [print catch "x [catch "y [throw "x] 5]]
catch didn't report anything to print
> ask "ucb [catch "x [throw "y]]
I don't know what to do with throw y in throw
> ask "ucb [catch "x [print item 3 []]]
item does not like [] as input in catch
> ask "ucb [catch "error [print item 3 []] show error print catch "x [catch "error [ucb.throw.value "x 9]]]
[errdnl |item does not like [] as input in catch|]
9
# Reading needs a file that is open and chosen (tests/ucb/readfile reads
# one); the keyboard is read at the console's Berkeley prompt
# (tests/ucb/keyboard).
> ask "ucb [setread "nowhere.txt]
I don't know what to do with nowhere.txt, a file that is not open in ucb.check.file
> ask "ucb [openread "nowhere.txt]
filetostring does not like nowhere.txt as input in openread
# Graphics, screen control and macros stop with an error that names them,
# before their inputs run.
> ask "ucb [forward print 10]
I don't know what to do with forward (graphics not available here) in forward
> ask "ucb [ct]
I don't know what to do with ct (screen control not available here) in ct
> ask "ucb [.macro]
I don't know what to do with .macro (macros not available here) in .macro
# Nothing of it reaches "sys".
> print defined? "sys "map
false
> sendl 1 + 2
1
I don't know how to +
# .setbf changes a list in place, and only the object "ucb" has it: not
# "sys", nor an object of another name.
> ask "ucb [make "l [1 2 3] make "v bf :l .setbf :v [x y] show :l .setbf :l [] show :l show :v]
[1 2 x y]
[1]
[]
> ask "ucb [.setbf [] [1]]
.setbf does not like [] as input
> .setbf [1 2] [3]
I don't know how to .setbf
> clone [] "other
> ask "other [.setbf [1 2] [3]]
I don't know how to .setbf
> print primitive? ".setbf
false
