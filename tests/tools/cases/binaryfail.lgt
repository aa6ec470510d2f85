> binary
x
