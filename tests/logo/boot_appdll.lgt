# With app.dll beside the kernel, the boot line loads it as a scrambled
# source and runs its startup; kx.ini is never read. The app.dll block
# below is the scrambled form of these lines:
#   to startup / sendl "booted / end / to again / sendl "again / end
@file app.dll
‚½î¸¿æ¹²¼£È¦¬ºã¯õì£¼è££°Ùâ¨®Ï¶º§®¡´¬¦ß§ùé­¤åê¢¹æ­¦Ø¬½°
@end
@file kx.ini
sendl "kx.ini
@end
booted
> again
again
> sendl file? word bootprefix "app.dll
true
