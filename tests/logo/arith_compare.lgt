# Comparison, equality, identity and the number test.
> sendl greater? 3 2
true
> sendl greater? 2 3
false
> sendl greater? 3 3
false
> sendl >> 3 2
true
> sendl less? 2 3
true
> sendl less? 3 3
false
> sendl << "10 "9
false
> sendl greater? "10 "9
true
# Equality to twelve significant digits: whole numbers exactly, others by
# their printed form.
> sendl equal? 3 "3
true
> sendl equal? 3 3.0
true
> sendl equal? 0.1234567890123 0.1234567890124
true
> sendl equal? 0.123456789012 0.123456789013
false
> sendl equal? 1.000000000001 1
true
> sendl equal? 1.00000000001 1
false
> sendl equal? 1000000000000000 1000000000000001
false
> sendl equal? "3.50 3.5
false
> sendl equal? "ABC "abc
true
> sendl equal? "abc "abd
false
> sendl equal? [1 [2 3]] [1 [2 3]]
true
> sendl equal? [1 [2 3]] [1 [2 4]]
false
> sendl equal? [1 2] [1 2 3]
false
> sendl equal? [] []
true
> sendl equal? [] "
false
> sendl equal? "true "TRUE
true
> sendl identical? "ABC "abc
false
> sendl equal? "ABC "abc
true
> sendl identical? "abc "abc
true
> sendl identical? 3 "3
true
> sendl identical? [A b] [A b]
true
> sendl identical? [A b] [a b]
false
> sendl eq 3 3
true
> sendl eq 3 "3
false
> sendl eq "abc "abc
true
> sendl eq "abc "ABC
false
> sendl eq [1] [1]
false
> sendl number? 5
true
> sendl number? "1e3
true
> sendl number? "2,5
true
> sendl number? "-7.5
true
> sendl number? "abc
false
> sendl number? "
false
> sendl number? [1]
false
> sendl number? "true
false
> sendl number? "3a
false
