> sendl sum 1 2
3
@file kx.ini
@end
