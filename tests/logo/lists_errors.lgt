# Inside a procedure the messages name the primitive, the offending input
# and the procedure.
> evalstring (word "|to try :instructions| char 10 "|run :instructions| char 10 "end)
> try [sendl first [a b]]
a
> try [sendl first []]
first does not like [] as input in try
> try [sendl butfirst "]
butfirst does not like  as input in try
> try [sendl item 5 "abc]
Too few items in abc in try
> try [sendl item 5 bf [a b c]]
Too few items in [b c] in try
> try [sendl nth 3 [a b c]]
nth does not like 3 as input in try
> try [sendl fput "a "b]
fput does not like b as input in try
> try [setitem 9 [a] "x]
setitem does not like 9 as input in try
> try [sendl member? [b] "abc]
member? does not like [b] as input in try
> try [sendl removeitem "z [a]]
Item not found in try
> try [sendl insertitem 2 [a] "x]
Item not found in try
> try [sendl bparse "no]
bparse does not like no as input in try
> try [sendl bstring "maybe]
maybe is not true or false in try
> try [sendl char 0]
char does not like 0 as input in try
> try [sendl parse [a]]
parse does not like [a] as input in try
