# Sums, differences, products, quotients and the one-number functions.
# Words that read as numbers are as good as numbers.
> sendl sum 1 2
3
> sendl (sum 1 2 3 4)
10
> sendl (sum 5)
5
> sendl (sum)
sum needs more inputs
> sendl sum "3 "4
7
> sendl sum "2,5 1
3.5
> sendl sum 0.1 0.2
0.3
> sendl equal? sum 0.1 0.2 0.3
true
> sendl eq sum 0.1 0.2 0.3
false
# Outside an object with its own namespace nothing cancels; the inputs
# are added from the last to the first.
> sendl (sum 0.3 -0.1 -0.2)
-5.55111512313e-17
> sendl difference 7 2
5
> sendl diff 2 7
-5
> sendl difference 0.3 0.1
0.2
> sendl product 6 7
42
> sendl (product 2 3 4)
24
> sendl (product)
product needs more inputs
> sendl mul 3 -4
-12
> sendl quotient 1 3
0.333333333333
> sendl quotient -1 3
-0.333333333333
> sendl quotient 0 5
0
> sendl quotient 7 2
3.5
# Integer quotient: truncated toward zero, inputs taken as 32-bit integers.
> sendl div 7 2
3
> sendl div -7 2
-3
> sendl div 7.9 2.9
3
> sendl div 4294967295 1
-1
> sendl div -2147483648 -1
2147483648
# Remainder: both rounded halves away from zero; the dividend's sign.
> sendl remainder 7.4 2.5
1
> sendl remainder -7 2
-1
> sendl remainder 7 -2
1
> sendl remainder 7 0.5
0
> sendl remainder -2147483647.5 -1
0
> sendl remainder 2147483646 5
1
> sendl 1+ 41
42
> sendl minus 5
-5
> sendl minus -2.5
2.5
> sendl abs -3
3
> sendl abs 3.25
3.25
> sendl int -3.7
-3
> sendl int 3.9
3
> sendl int 2147483647
2147483647
> sendl int -2147483648
-2147483648
> sendl round 2.5
3
> sendl round -2.5
-3
> sendl round 0.4
0
> sendl round -0.4
0
> sendl round 2147483646.4
2147483646
> sendl min 3 5
3
> sendl min 5 -3
-3
> sendl max 3 5
5
> sendl max -5 -3
-3
# Roots, powers and logarithms follow IEEE arithmetic, unchecked.
> sendl sqrt 16
4
> sendl sqrt 2
1.41421356237
> sendl sqrt 0
0
> sendl power 2 10
1024
> sendl power 2 0.5
1.41421356237
> sendl power 2 -1
0.5
> sendl exp 0
1
> sendl exp 1
2.71828182846
> sendl exp 1000
inf
> sendl ln 1
0
> sendl ln 0
-inf
> sendl log 1000
3
> sendl pi
3.14159265359
