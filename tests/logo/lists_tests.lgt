# Counts and type tests.
> sendl count []
0
> sendl count "
0
> sendl count 12.5
4
> sendl count [a [b c]]
2
> sendl count bf [a [b c]]
1
> sendl count "abc
3
> sendl count "true
4
> sendl empty? []
true
> sendl empty? "
true
> sendl empty? bf [a]
true
> sendl empty? bf "a
true
> sendl empty? 0
false
> sendl empty? [a]
false
> sendl empty? [[]]
false
> sendl word? "a
true
> sendl word? 3
true
> sendl word? "
true
> sendl word? []
false
> sendl word? [a]
false
> sendl list? []
true
> sendl list? [a]
true
> sendl list? "a
false
> sendl list? 3
false
# "name?": a word whose variable has a value.
> make "v 3
> sendl name? "v
true
> sendl name? "V
true
> sendl name? "nosuchvariable
false
> sendl name? [v]
false
# "primitive?": bound as a primitive, an n-ary primitive or a special form.
> sendl primitive? "first
true
> sendl primitive? "FIRST
true
> sendl primitive? "sum
true
> sendl primitive? "if
true
> sendl primitive? "v
false
> sendl primitive? "nosuchprimitive
false
> sendl primitive? [first]
false
# "alphaless?": case-folded order, a prefix first, numbers as text.
> sendl alphaless? "apple "Banana
true
> sendl alphaless? "Banana "apple
false
> sendl alphaless? "b "B
false
> sendl alphaless? "B "b
false
> sendl alphaless? "ab "abc
true
> sendl alphaless? "abc "ab
false
> sendl alphaless? 10 9
true
> sendl alphaless? "a "
alphaless? does not like  as input
> sendl alphaless? [a] "b
alphaless? does not like [a] as input
# Lists longer than 32,767 items are counted and searched whole.
> sendl count makelist 40000
40000
> sendl count bf makelist 40000
39999
> sendl itempos 5 lput 5 makelist 40000
40001
