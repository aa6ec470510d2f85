# Errors name the procedure and the offending input.
> sendl quotient 1 0
Cannot divide by zero
> sendl quotient 1 minus 0
Cannot divide by zero
> sendl div 7 0
Cannot divide by zero
> sendl div 7 0.9
Cannot divide by zero
> sendl div 1 4294967296
Cannot divide by zero
> sendl remainder 7 0
Cannot divide by zero
> sendl remainder 7 0.4
Cannot divide by zero
> sendl remainder 7 -0.4
Cannot divide by zero
# The rounded inputs of "remainder" and "round" are checked before
# truncation; the message names the value with its half added.
> sendl remainder 2147483648 1
remainder does not like 2147483648.5 as input
> sendl remainder 2147483648 -2147483649
remainder does not like -2147483649.5 as input
> sendl remainder -2147483648 3
remainder does not like -2147483648.5 as input
> sendl round 2147483647.5
round does not like 2147483648 as input
> sendl round -2147483648.6
round does not like -2147483649.1 as input
> sendl round 2147483647
round does not like 2147483647.5 as input
> sendl int 2147483648
int does not like 2147483648 as input
> sendl int -2147483649
int does not like -2147483649 as input
> sendl int "abc
int does not like abc as input
> sendl sqrt -4
sqrt does not like -4 as input
> sendl sqrt "-4
sqrt does not like -4 as input
> sendl sum 1 "abc
sum does not like abc as input
> sendl (sum "x 2 "y)
sum does not like y as input
> sendl sum [1] 2
sum does not like [1] as input
> sendl sum "true 2
sum does not like true as input
> sendl sum " 2
sum does not like  as input
> sendl difference 1 [2 3]
difference does not like [2 3] as input
> sendl product "a "b
product does not like b as input
> sendl quotient "a 0
quotient does not like a as input
> sendl greater? [] 1
greater? does not like [] as input
> sendl lsh "x 1
lsh does not like x as input
> sendl hw [1]
hw does not like [1] as input
> sendl sin "east
sin does not like east as input
> sendl min 1 "two
min does not like two as input
# Inside a procedure the message ends with the procedure's name.
> define "sys "halve [n] [sendl quotient :n 0]
> halve 3
Cannot divide by zero in halve
> define "sys "root [n] [sendl sqrt :n]
> root -9
sqrt does not like -9 as input in root
> define "sys "both [a b] [sendl and :a :b]
> both "true "perhaps
perhaps is not true or false in both
