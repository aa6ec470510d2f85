# In an object with its own namespace, sums and differences that miss
# zero by rounding noise come out exactly 0; elsewhere they do not.
> clone [] "o
> copydef "sys "sendl "o "sendl
> copydef "sys "sum "o "sum
> copydef "sys "difference "o "difference
> copydef "sys first [(] "o first [(]
> copydef "sys first [)] "o first [)]
> copydef "prim "+ "o "+
> copydef "prim "- "o "-
> ask "o [sendl (sum 0.3 -0.1 -0.2)]
0
> ask "o [sendl difference 0.3 sum 0.1 0.2]
0
> ask "o [sendl 0.3 - 0.1 - 0.2]
0
> ask "o [sendl 0.1 + 0.2 - 0.3]
0
> sendl (sum 0.3 -0.1 -0.2)
-5.55111512313e-17
> sendl difference 0.3 sum 0.1 0.2
-5.55111512313e-17
