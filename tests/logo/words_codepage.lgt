# The 8-bit code page follows the locale: Windows-1252 in the C locale (the
# runner's default), UTF-8 in a UTF-8 locale (words_codepage_utf8).
# Windows-1252: the capitals fold, and A diaeresis in UTF-8 (c3 84) becomes
# e3 84.
> sendl ascii lowercase char 196
228
> sendl ascii item 1 lowercase "Ä
227
# "unicode" converts byte by byte: c3 is U+00C3, 84 is U+201E; "esw" back.
> sendl ascii unicode "Ä
195
> sendl ascii esw sum 2 stringaddr unicode "Ä
132
> sendl esw stringaddr unicode (word char 128 char 159 "Ab)
~ \x80\x9fAb
> sendl esw 0
esw does not like 0 as input
