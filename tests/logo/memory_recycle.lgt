# After Out of Space a command line can still be read and run, so the
# memory can be given back; "recycle" also reclaims what nothing reaches
# any more, lists nested past any count of passes and lists that contain
# themselves included.
> recycle make "start freespace
> make "a [] repeat 60000 [make "a list :a 1]
Out of Space
> make "a 0
> sendl 1
1
> recycle sendl (list not less? first freespace difference first :start 1000 not less? item 2 freespace difference item 2 :start 20)
true true
> repeat 100000 [make "x list 1 2 setitem 1 :x :x]
> make "x 0
> recycle sendl (list not less? first freespace difference first :start 1000 not less? item 2 freespace difference item 2 :start 20)
true true
