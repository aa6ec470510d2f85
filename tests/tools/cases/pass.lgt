# Every feature of the transcript format against the stand-in kernel.
@file kx.ini
sendl booted
@end
@file Logo Code/x.lgo
to x
end
@end
booted
> sendl sum 1 2
3
> repeat 3 [sendl "hi]
hi
hi
hi
# "send" output without a line end, before the prompt
> send "hi
hi
> sendl "book
book
> slow
~ l?o+ok
more
> pause
paused...
> bpt
broken...
> cwd
~ .*/boot
> cat Logo Code/x.lgo
to x
end
> binary
~ \x00\xff\x01\|
>
> sendl "x
I don't know how to sendl "x
