# Double-byte mode: a lead byte and its trail byte are one character.
# char 41090 is the lead byte 0x82 with the trail byte 0xa0; char 40840
# is 0x88 with 0x9f; char 20354 is the full-width digit zero.
> speakDBCS "true
> make "w (word char 41090 "b char 40840)
> sendl count :w
3
> sendl ascii first :w
41090
> sendl ascii last :w
40840
> sendl item 2 :w
b
> sendl ascii nth 2 :w
40840
> sendl count bf :w
2
> sendl ascii bf :w
98
> sendl count bl :w
2
> sendl ascii bl :w
41090
> sendl item 4 :w
~ Too few items in .+
> sendl member? char 40840 :w
true
> sendl alphaless? char 41090 char 40840
true
> sendl alphaless? "b char 41090
true
> sendl alphaless? char 20354 "1
true
> sendl alphaless? "0 char 20354
false
> sendl alphaless? char 20354 "0
false
# A trail byte is never lower-cased; a lead byte alone before the end is
# one single-byte character.
> sendl ascii lowercase char 16770
16770
> sendl count char 130
1
> sendl count char 321
1
# Outside double-byte mode every byte is a character.
> speakDBCS "false
> sendl count :w
5
> sendl ascii first :w
130
> sendl count char 41090
1
