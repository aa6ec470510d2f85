# An error in kx.ini ends the boot line; its message comes before the
# first prompt, and the console goes on.
@file kx.ini
sendl "booting
nosuchprocedure
sendl "never
@end
booting
I don't know how to nosuchprocedure
> sendl "after
after
