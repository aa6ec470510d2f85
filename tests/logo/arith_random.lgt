# The generator: two congruential sequences seeded by ".rerandom", their
# sum's low 14 bits, draws above the largest multiple of n rejected.
> .rerandom 12345
> sendl random 16384
2720
> sendl random 16384
10746
> sendl random 16384
4045
> sendl random 16384
15360
> .rerandom 12345
> sendl random 10
0
> sendl random 10
6
> sendl random 10
5
> .rerandom 1
> sendl (list random 100 random 100 random 100 random 100 random 100)
64 10 58 34 97
> .rerandom 1
> sendl (list random 1000 random 1000 random 1000 random 1000 random 1000)
64 110 658 134 397
# Seeds are 32-bit: -1 and 4294967295 are the same seed.
> .rerandom -1
> sendl (list random 100 random 100 random 100 random 100)
40 74 89 3
> .rerandom 4294967295
> sendl (list random 100 random 100 random 100 random 100)
40 74 89 3
# Rejection: draws of 10000 and above are skipped for n = 10000.
> .rerandom 7
> sendl (list random 10000 random 10000 random 10000 random 10000 random 10000 random 10000 random 10000)
770 2215 5296 2706 527 4717 9150
> .rerandom 7
> sendl (list random 16384 random 16384)
14448 770
> sendl random 1
0
> sendl random 1.9
0
> .rerandom 0
> sendl (list random 10 random 16384 random 7)
0 0 0
# "rerandom" starts the boot sequence again.
> rerandom
> make "a (list random 1000 random 1000 random 1000 random 1000)
> rerandom
> make "b (list random 1000 random 1000 random 1000 random 1000)
> sendl equal? :a :b
true
> sendl random 0
random does not like 0 as input
> sendl random 0.5
random does not like 0.5 as input
> sendl random -1
random does not like -1 as input
> sendl random 16385
random does not like 16385 as input
> sendl random 16384.5
~ [0-9]+
> sendl random "x
random does not like x as input
