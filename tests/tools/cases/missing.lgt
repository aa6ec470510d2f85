> extra
one
two
three
