# With app.dll beside the kernel, the boot line loads it as a scrambled
# source and runs its startup; kx.ini is never read. The app.dll block
# below is the scrambled form of these lines:
#   to startup / make "booted "yes / end / to double :x / output :x * 2 / end
@file app.dll
‚½î¸¿æ¹²¼£È¸¨¿âã÷¬®¼ó²¢ôñþ£¹Ï§»ãÅ²ºå¬º¡þë¬èÿ°É±ò°¸§½óîÿóåâµÊ·¥¯Þ
@end
@file kx.ini
make "kx "read
@end
> sendl :booted
yes
> sendl double 21
42
> sendl name? "kx
false
> sendl file? word bootprefix "app.dll
true
