# Values to text and back.
> sendl string [a [b c]]
[a [b c]]
> sendl string "a
a
> sendl string []
[]
> sendl string "
||
> sendl string 3.5
3.5
> sendl string "|a b|
|a b|
> sendl count string [a [b c]]
9
# "unparse": bars where needed, no outer brackets.
> sendl unparse [a [b c]]
a [b c]
> sendl unparse [a |b c|]
a |b c|
> sendl count unparse [a [b c]]
7
> sendl unparse []
\
> sendl unparse 12
12
# The truth words.
> sendl bstring "TRUE
true
> sendl bstring "false
false
> sendl bstring 1
1 is not true or false
> sendl bparse "true
true
> sendl bparse "false
false
> sendl not bparse "false
true
> sendl bparse "TRUE
bparse does not like TRUE as input
> sendl bparse "yes
bparse does not like yes as input
# Reading text: "parse" all items, "readfromstring" the first.
> sendl string parse "|a [b c] 3|
[a [b c] 3]
> sendl number? last parse "|a [b c] 3|
true
> sendl string parse "
[]
> sendl string parse 3.5
[3.5]
> sendl parse [a b]
parse does not like [a b] as input
> sendl parse []
parse does not like [] as input
> sendl string readfromstring "|[a b] c|
[a b]
> sendl readfromstring "|x y|
x
> sendl string readfromstring "
[]
> sendl string readfromstring "|[]|
[]
> sendl list? readfromstring "|[]|
true
> sendl readfromstring [a]
readfromstring does not like [a] as input
> sendl string readmemory 0 0
[]
> sendl readmemory 0 -1
readmemory does not like -1 as input
# Numbers and their text, with a point whatever the decimal separator.
> sendl numtostring 2.5
2.5
> sendl count numtostring 2.5
3
> sendl string numtostring [a]
[a]
> sendl numtostring "x
x
> sendl stringtonum "2.5
2.5
> sendl number? stringtonum "2.5
true
> sendl sum stringtonum "2.5 1
3.5
> sendl stringtonum "|12 x|
12
> sendl stringtonum "abc
abc
> sendl stringtonum "
stringtonum does not like  as input
> sendl stringtonum [1]
stringtonum does not like [1] as input
# Texts of any length are read whole.
> sendl stringtonum "|777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777|
7.77777777778e+299
> sendl count stringtonum "|zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz|
300
