# Without a port: nothing to read, writes and clearing do nothing, changes
# of the line are refused.
> sendl .recc
-1
> .send 65 .clearcom sendl "done
done
> .setbaud 9600 0 0
.setbaud does not like 9600 as input
> .rtsenable "true
.rtsenable does not like true as input
> .rtsenable 1
1 is not true or false
> .serialinit "/nonexistent/tty 9600
.serialinit does not like /nonexistent/tty as input
> .serialinit [a b] 9600
.serialinit does not like [a b] as input
> sendl .recc
-1
