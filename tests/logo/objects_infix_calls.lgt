# In an object with its own namespace, primitive calls nested in one
# another meet infix operators after an input, after a whole call, and
# in the condition of "if".
> clone [] "calc
> copydef "sys "sendl "calc "sendl
> copydef "sys first [(] "calc first [(]
> copydef "sys first [)] "calc first [)]
> copydef "prim "+ "calc "+
> copydef "prim "* "calc "*
> copydef "prim "= "calc "=
> copydef "sys "sum "calc "sum
> copydef "sys "first "calc "first
> copydef "sys "list "calc "list
> copydef "sys "if "calc "if
> copydef "sys "repeat "calc "repeat
> copydef "sys "make "calc "make
> copydef "sys "product "calc "product
> ask "calc [sendl sum 1 2 + 3]
6
> ask "calc [sendl sum first [4] * 2 1]
* does not like [4] as input
> ask "calc [sendl list first [4] + 1 sum 2 * 3 4]
+ does not like [4] as input
> ask "calc [sendl first list 1 + 2 3 * 4]
3
> ask "calc [sendl 2 * sum 1 2 + 3]
12
> ask "calc [sendl sum sum 1 2 + 1 sum 3 4 * 2]
15
> ask "calc [sendl product sum 1 2 sum 3 4 + 5 * 6]
111
> ask "calc [sendl (sum 1 2 3) + 1]
7
> ask "calc [sendl sum 1 first list 2 + 5 3]
8
> ask "calc [if 1 + 1 = 2 [sendl "yes]]
yes
> ask "calc [if first [3] = 3 [sendl "yes] sendl "after]
f is not true or false
> ask "calc [if sum 1 1 = 2 [sendl "yes]]
sum does not like false as input
> ask "calc [repeat 2 [sendl sum 1 2 * 3 sendl product 2 3 + 1]]
7
8
7
8
> ask "calc [make "v sum 1 2 + 3 sendl :v]
6
> ask "calc [sendl sum 1 2 +]
+ needs more inputs
