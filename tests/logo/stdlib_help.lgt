# "help" from the library's tables.
@shipped
> help "sum
sum a b -- outputs a plus b, ( sum a b c ... ) adds more
> help "show
show thing -- prints the thing and a line end, a list with its brackets
# Words without a row: a primitive's input count, a procedure's inputs.
> help "getnargs
getnargs is a primitive of 2 inputs
> evalstring "|to twice :a :b|
> help "twice
twice :a :b is a procedure
> help "nosuch
nosuch is not a known word
> help []
~ arithmetic: sum difference .*
~ comparison: .*
~ logic: .*
~ words-and-lists: .*
~ variables: .*
~ control: .*
~ procedures: .*
~ objects: .*
~ processes: .*
~ console: sendl send print pr show help \.quit
~ files: .*
~ devices: timer resett sleep .* mousetrappos\?
help "word tells more of one word
