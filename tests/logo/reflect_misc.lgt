# Truth values, discarding an output, the fixed words and native addresses.
> sendl true
true
> sendl false
false
> sendl string list true false
[true false]
> ! 3
> ! [a b]
> ! sum 1 2
> 3
I don't know what to do with 3
> sendl plugin?
false
# "setspecialsym": a new word accepted as true; slot 0 is the printed truth.
> setspecialsym "yes 1
> sendl not "yes
false
> sendl not "YES
false
> sendl not "true
false
> setspecialsym "si 5
> sendl not "si
true
> setspecialsym "oui 0
> sendl true
oui
> setspecialsym "true 0
> sendl true
true
> setspecialsym "yes 37
setspecialsym does not like 37 as input
> setspecialsym "yes -1
setspecialsym does not like -1 as input
> setspecialsym "yes "x
setspecialsym does not like x as input
> setspecialsym word "never "seen10 2
setspecialsym does not like neverseen10 as input
# Addresses are numbers that point at the text and at the case table.
> sendl number? stringaddr "abc
true
> sendl equal? stringaddr "abc stringaddr "abc
true
> sendl greater? stringaddr "abc 4096
true
> sendl equal? stringaddr "abc stringaddr "abd
false
> make "longword (word "|aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa| "|b c|)
> sendl equal? stringaddr :longword stringaddr :longword
true
> sendl string readmemory stringaddr "|a b| 3
[a b]
> sendl string readmemory sum 68 stringaddr :longword 3
[b c]
> sendl greater? casingaddr 4096
true
> sendl string readmemory sum 65 casingaddr 1
[a]
> sendl string readmemory sum 97 casingaddr 1
[a]
> sendl equal? casingaddr casingaddr
true
> sendl stringaddr []
stringaddr does not like [] as input
