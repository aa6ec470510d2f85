# "send" prints without a line end, "sendl" with one; lists lose their
# outer brackets only.
> send "hi
hi
> sendl [a [b c] [] 3.5]
a [b c] [] 3.5
> sendl "
\
> sendl [[1 2] 3]
[1 2] 3
# Numbers go out in hexadecimal through sendl while hexout is on; send
# keeps decimal.
> hexout "true
> sendl 255
0xff
> send 255
255
> sendl -1
0xffffffff
> hexout "false
> sendl 255
255
