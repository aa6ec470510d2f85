# Lists built from one another with fput, lput and sentence share a vector
# where they can; every list still reads, prints and changes as its own.
> make "a [1 2 3 4]
> make "b fput 0 :a
> make "c fput "x :b
> make "d fput "y :b
> sendl string (list :a :b :c :d)
[[1 2 3 4] [0 1 2 3 4] [x 0 1 2 3 4] [y 0 1 2 3 4]]
# "setitem" changes the list it is given, and what "butfirst" shares with
# it, but no list built from it or that it was built from.
> setitem 1 :b "B
> sendl string (list :a :b :c :d)
[[1 2 3 4] [B 1 2 3 4] [x 0 1 2 3 4] [y 0 1 2 3 4]]
> make "e bf :c
> setitem 2 :e "E
> sendl string (list :b :c :e)
[[B 1 2 3 4] [x 0 E 2 3 4] [0 E 2 3 4]]
> setnth 0 :a "A
> sendl string (list :a :c)
[[A 2 3 4] [x 0 E 2 3 4]]
# Appending with setitem grows the list for its holders only.
> make "f fput "f :d
> setitem 7 :d "end
> sendl string (list :d :f)
[[y 0 1 2 3 4 end] [f y 0 1 2 3 4]]
# lput grows at the end the same way; two lists built onto one list stay
# apart.
> make "g lput 5 [1 2 3 4]
> make "h lput 6 :g
> make "i lput 7 :g
> sendl string (list :g :h :i)
[[1 2 3 4 5] [1 2 3 4 5 6] [1 2 3 4 5 7]]
> make "j lput 8 bf :h
> setitem 1 :j "J
> sendl string (list :h :j)
[[1 2 3 4 5 6] [J 3 4 5 6 8]]
# "sentence" onto a list's end or start.
> make "k se :g [x y]
> make "l (se [p q] "r :k)
> make "m se :k "z
> sendl string (list :g :k :l :m)
[[1 2 3 4 5] [1 2 3 4 5 x y] [p q r 1 2 3 4 5 x y] [1 2 3 4 5 x y z]]
# Records changed in place do not change the lists they share slots with.
> make "r lput 2 [rec a 1 b]
> make "s lput "c :r
> rmake :r "a 10
> sendl string (list :r :s)
[[rec a 10 b 2] [rec a 1 b 2 c]]
> make "r lput 2 :s
> rremove :r "a
> sendl string (list :r :s)
[[rec b 2 c 2] [rec a 1 b 2 c]]
# Collecting between the steps keeps every list as it was.
> make "n [] make "i 0 repeat 50 [make "i sum :i 1 make "n fput :i :n recycle]
> sendl (se count :n first :n last :n)
50 50 1
> make "o [] make "i 0 repeat 50 [make "i sum :i 1 make "o lput :i :o make "p fput 0 :o]
> recycle
> sendl (se count :o last :o count :p first :p)
50 50 51 0
# Long lists: 100,000 items by fput, and by lput, fit the arena.
> make "n [] make "i 0 repeat 100000 [make "i sum :i 1 make "n fput :i :n]
> sendl (se count :n first :n last :n item 50000 :n)
100000 100000 1 50001
> make "n [] make "i 0 repeat 100000 [make "i sum :i 1 make "n lput :i :n]
> sendl (se count :n first :n last :n)
100000 1 100000
> make "n 0
