# .setbf cuts or lengthens a list while that list runs, from an input of
# a primitive call: the call and the instructions after it read the list
# as it now is.
@shipped
> ucb
> define "ucb "cut [] [.setbf :l [] output 1]
> define "ucb "grow [] [.setbf :l [sum 1 2 show "grown] output 1]
> define "ucb "cut3 [] [.setbf bf bf :l [] output 4]
> ask "ucb [make "l [show sum 1 cut show "after] run :l show :l]
2
[show]
> ask "ucb [make "l [show sum 1 grow show "after] run :l show :l]
2
grown
[show sum 1 2 show "grown]
> ask "ucb [make "l [show sum 1 sum 2 cut3 show "after] run :l show :l]
7
[show sum 1]
> ask "ucb [make "l [show list cut 5 show "after] run :l show :l]
list needs more inputs
> ask "ucb [make "l [show sum 1 grow 2] run :l show :l]
2
grown
[show sum 1 2 show "grown]
> ask "ucb [make "l [repeat 2 [show "x] show sum 1 cut3 show "after] run :l show :l]
x
x
5
[repeat 2 [show "x]]
> ask "ucb [make "l [if equal? cut 1 [show "yes] show "after] run :l show :l]
equal? needs more inputs
> ask "ucb [make "l [show cut show "after show "more] repeat 2 [run :l] show :l]
1
show needs more inputs
> ask "ucb [make "l [show sum 1 2 + cut3 show "after] run :l show :l]
7
[show sum 1]
