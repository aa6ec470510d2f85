# Native memory: words, halves, bytes and doubles stored and read back
# little-endian; 32-bit reads signed, 16-bit and byte reads unsigned.
@file Logo Code/bytes.lgo
to poke :a :bytes
dolist [b :bytes] [db :a :b make "a sum :a 1]
end

to peek :a :n
local "out
make "out []
repeat :n [make "out lput eb :a :out make "a sum :a 1]
output :out
end
@end
> fload "bytes.lgo
> make "m malloc 32
> sendl greater? :m 0
true
> dl :m 123456
> sendl el :m
123456
> dl :m 4294967295
> sendl el :m
-1
> sendl peek :m 4
255 255 255 255
> dl :m -2
> sendl peek :m 4
254 255 255 255
> dw :m 65537
> sendl ew :m
1
> dw :m -1
> sendl ew :m
65535
> sendl peek :m 4
255 255 255 255
> db :m 300
> sendl eb :m
44
> db :m 200
> sendl eb :m
200
> dd :m 1.5
> sendl peek :m 8
0 0 0 0 0 0 248 63
> sendl ed :m
1.5
> poke :m [0 0 0 0 0 0 4 192]
> sendl ed :m
-2.5
# Unaligned addresses are as good as any.
> dl sum :m 1 258
> sendl el sum :m 1
258
> sendl peek :m 6
0 2 1 0 0 0
> sendl dl :m "x
dl does not like x as input
> sendl el [1]
el does not like [1] as input
> dd :m "
dd does not like  as input
> free :m
> sendl malloc -1
0
