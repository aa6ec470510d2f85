# A name read again and again finds its variable anew whenever another
# binding of it appears or goes in between.
# A global made after a failed read is seen by the next read.
> define "sys "lateglobal [] [repeat 3 [carefully [sendl :late] [sendl errormessage] make "late "made]]
> lateglobal
late has no value in lateglobal
made
made
# The same in an object: the object's variable made after a failed read
# is found, where the sender (sys) has none.
> evalstring "|make-object box sys|
> ask "box [repeat 3 [carefully [sendl :inbox] [sendl errormessage] make "inbox "boxed]]
inbox has no value
boxed
boxed
# A global cleared between two reads is gone for the second.
> make "gone "here
> define "sys "cleared [] [repeat 2 [carefully [sendl :gone] [sendl errormessage] clearname "sys "gone]]
> cleared
here
gone has no value in cleared
# A local made inside the loop hides the global from then on, whether
# its name has been bound in this Process before or not.
> make "fresh "global
> define "sys "hidefresh [] [repeat 2 [sendl :fresh local "fresh make "fresh "local]]
> hidefresh
global
local
> sendl :fresh
global
> define "sys "takes [fresh] [sendl :fresh]
> takes "input
input
> hidefresh
global
local
# The same name in two objects, and in the sender's when the object has
# none of its own.
> make "tag "global
> define "sys "tags [] [repeat 2 [sendl :tag ask "box [sendl :tag make "tag "boxed]]]
> tags
global
global
global
boxed
> ask "box [make "tag "other repeat 2 [sendl :tag clearname "box "tag]]
other
global
# Two Processes each with an input of the same name.
> define "sys "own [n] [repeat 2 [sendl :n]]
> launch [own 1] own 2
1
2
1
2
