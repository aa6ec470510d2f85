# 16-bit halves and 32-bit bit operations; inputs are truncated to their
# low 32 bits, results are signed 32-bit numbers except "hw" and "lw".
> sendl hw -1
65535
> sendl lw -1
65535
> sendl hw 65536
1
> sendl hw 4294967295
65535
> sendl lw 4294967301
5
> sendl lw 65537
1
> sendl ehw -1
-1
> sendl ehw 2147483647
32767
> sendl ehw -2147483648
-32768
> sendl elw 32768
-32768
> sendl elw 32767
32767
> sendl elw 65535
-1
> sendl extend 98304
-32768
> sendl extend 65541
65541
> sendl extend 32768
-32768
> sendl extend 32767
32767
> sendl logand 4294967295 255
255
> sendl logand -1 -1
-1
> sendl logand 12 10
8
> sendl logior 12 10
14
> sendl logior -2147483648 0
-2147483648
> sendl logxor 12 10
6
> sendl logxor 2147483647 -1
-2147483648
> sendl logand 3.9 2.9
2
# Shifts: left for a positive distance, arithmetic right otherwise, the
# distance modulo 32.
> sendl lsh 1 4
16
> sendl lsh -16 -2
-4
> sendl lsh 1 33
2
> sendl lsh 1 31
-2147483648
> sendl lsh 2147483647 1
-2
> sendl lsh 5 32
5
> sendl lsh 5 -32
5
> sendl lsh 5 0
5
> sendl lsh -1 -31
-1
> sendl lsh -2147483648 -31
-1
> sendl lsh 16 -33
8
> sendl lsh 1 -2147483648
1
