# In a UTF-8 locale only ASCII letters fold: "lowercase" and the identity
# of words keep UTF-8 text valid, and "unicode"/"esw" convert UTF-8.
@only linux the code page follows a UTF-8 locale only on Linux; on Windows it is the system's ANSI code page
@locale C.UTF-8
> sendl lowercase "ÄÖÜabC
ÄÖÜabc
> make "Äx 5
> sendl thing "ÄX
5
> sendl thing "äx
äx has no value
> sendl ascii unicode "Ä
196
# One code unit and the zero: nothing after it.
> sendl empty? esw sum 2 stringaddr unicode "Ä
true
> sendl esw stringaddr unicode "Ä€😀
Ä€😀
