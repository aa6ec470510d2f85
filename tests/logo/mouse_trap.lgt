# Nothing is unread before trapping starts, nor right after it starts.
> sendl mousetrappos?
true
> mousetrap "true sendl mousetrappos?
true
> mousetrap "false sendl number? mousetrappos
true
> mousetrap 1
1 is not true or false
