# Numbers compared through the evaluator: whole numbers by value, other
# pairs by their twelve-digit spellings, numbers against words that read
# as numbers, and inside lists.
> sendl (list equal? sum 0.1 0.2 0.3 equal? 0.3 sum 0.1 0.2 difference 0.3 sum 0.1 0.2)
true true -5.55111512313e-17
> sendl (list equal? 1e2 100 equal? "1e2 100 equal? "100 100 equal? "100.0 100 equal? "1e2 "100)
true false true false false
> sendl (list equal? minus 0 0 equal? -0 0 equal? "-0 0)
true true false
> sendl (list equal? 9007199254740992 9007199254740993 equal? 1000000000000 1000000000001 equal? 100000000000 100000000001)
true false false
> sendl (list equal? 1 1.00000000001 equal? 1 1.0000000001 equal? 2.0000000001 2 equal? 123456789012.5 123456789012.4)
false false false true
> sendl (list equal? 0 1e-11 equal? 1e-20 2e-20 equal? 1e-300 0 equal? 1e300 1.0000000000001e300)
false false false false
> sendl (list equal? 1e-320 1.1e-320 equal? 5e-324 5e-324 equal? -0.3 minus sum 0.1 0.2)
false true true
> sendl (list member? 0.3 (list sum 0.1 0.2) member? "1e2 [100] equal? [0.3] (list sum 0.1 0.2) equal? [1 2] (list 1 sum 1 1))
true false true true
# Printing: whole numbers below 10^12 by their digits, larger ones and
# fractions to twelve digits, and the sign of minus zero.
> sendl (list minus 0 -0 product -1 0 sum "-0 0 sum -0 -0)
-0 -0 -0 0 0
> sendl (list 999999999999 1000000000000 1000000000001 -999999999999 -1000000000000)
999999999999 1e+12 1e+12 -999999999999 -1e+12
> sendl (list 999999999999.5 123456789012 12345678901.5 sum 999999999999 1 difference 1e12 1)
1e+12 123456789012 12345678901.5 1e+12 999999999999
> sendl (list 4294967296 2147483648 -2147483648 -2147483649 9007199254740992 product 1e6 1e6)
4294967296 2147483648 -2147483648 -2147483649 9.00719925474e+15 1e+12
> sendl (list 1e15 1.5e12 -1.5e12 0.5 -0.5 1e-5 quotient 1 3 quotient -7 2)
1e+15 1.5e+12 -1.5e+12 0.5 -0.5 1e-05 0.333333333333 -3.5
> sendl (list word 999999999999 1 count 1000000000000 count 999999999999 count -0 first -5)
9999999999991 5 12 2 -
> sendl (list sum "1e2 1 round -0.4 int -0.5 int 2147483646.5)
101 0 0 2147483646
> sendl int 999999999999.4
int does not like 999999999999 as input
# The infinities, the last doubles with a fraction, and spellings as words.
> sendl (list equal? exp 1000 exp 1001 equal? minus exp 1000 exp 1000)
true false
> sendl (list equal? quotient 1 3 0.333333333333 equal? "0.333333333333 quotient 1 3 member? quotient 1 3 [0.333333333333])
true true true
> sendl (list equal? 4503599627370496.5 4503599627370496 equal? 4503599627370497 4503599627370496 equal? 2.5 2.5000000000001)
true false true
> sendl (list equal? 1.5 "1.5 equal? "1.50 1.5 equal? 1e12 "1e+12 equal? 1000000000000 "1e+12)
true false true true
> sendl (list power 10 12 power 10 11 product 999999 1000001 sum 999999999999 0.4 numtostring -0 numtostring 1e12)
1e+12 100000000000 999999999999 999999999999 -0 1e+12
> sendl (list count 0.1 count sum 0.1 0.2 item 2 999999999999 last -999999999999)
3 3 9 9
