# Whether a return is traced is asked again at the return: a procedure
# traced, untraced or redefined during its own body, or returning inside
# "ask", shows the end of the trace its definition has then. The first
# case must come first: nothing has been traced before it.
@shipped
> define "sys "late [] [trace "sys "late output 5]
> sendl late
late outputs 5
5
> define "sys "early [] [untrace "sys "early output 6]
> trace "sys "early
> sendl early
( early )
6
> define "sys "shown [] [output 1]
> trace "sys "shown
> define "sys "swapped [] [copydef "sys "shown "sys "swapped output 7]
> sendl swapped
swapped outputs 7
7
> define "sys "plain [] [define "sys "plain [] [output 0] output 8]
> trace "sys "plain
> sendl plain
( plain )
8
> evalstring "|make-object pet sys|
> define "pet "away [] [output 0]
> trace "pet "away
> define "sys "away [] [ask "pet [output 9]]
> sendl away
away outputs 9
9
> define "sys "home [] [ask "pet [stop]]
> define "pet "home [] [stop]
> trace "pet "home
> home
home stops
