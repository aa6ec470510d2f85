# A colon before a list: :[name] calls the word the variable holds, and
# :[table key] looks the key up in the variable's list [tag key value ...].
> make "t [tag a 1 b 2]
> sendl :[t b]
2
> sendl :[t a]
1
> sendl :[t z]
\
> sendl :[t 0]
\
> make "u [tag a]
> sendl :[u a]
u has no value
> sendl :[nosuch a]
nosuch has no value
> make "w "sendl
> :[w] "called
called
> make "l [1 2]
> :[l] 1
I don't know how to [1 2]
> :[nothing]
[] has no value
