# Playback is idle at start; only indexes of the 500 entries start it.
> sendl midievent
-1
> sendl mididev
0
> sendl number? midibuffer
true
> setmidievent 500
setmidievent does not like 500 as input
> setmidievent -2
setmidievent does not like -2 as input
> sendl midievent
-1
# The last entry is an index of the queue; stopping idles again.
> setmidievent 499 setmidievent -1 sendl midievent
-1
# Closing what was never opened fails with a code of its own.
> sendl equal? midiclose 0
false
