# A list that contains itself (made with setitem) cannot be printed or
# compared to the end: both stop with Out of Space instead of running away.
> make "l [1 2 3]
> setitem 1 :l :l
> sendl count :l
3
> sendl string :l
Out of Space
> make "m [1 2 3]
> setitem 1 :m :m
> sendl equal? :l :m
Out of Space
> sendl equal? :l :l
true
> sendl last :l
3
