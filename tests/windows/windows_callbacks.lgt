# The system calling Logo back through the kernel's entries, with the Win32
# convention (in the 32-bit build each entry removes its own arguments).
@only windows the system DLLs and wintest.dll call the entries back
# The window-procedure entry, called as a window procedure is.
> define "sys "wndproc1 [h m w l] [make "got (list :h :m :w :l) output -9.5]
> dllprim "callwindowproc "user32 "CallWindowProcA 5
> sendl callwindowproc wndproc1addr 12 2147483649 4294967295 -5
-9
> sendl :got
12 2147483649 4294967295 -5
# An error inside the callback ends it with 0 inside the system's own
# frames; the DLL primitive reports it once the call has returned.
> define "sys "wndproc1 [h m w l] [output sum 1 nosuchword]
> sendl callwindowproc wndproc1addr 0 0 0 0
I don't know how to nosuchword in wndproc1
> define "sys "wndproc1 [h m w l] [output 5]
> sendl callwindowproc wndproc1addr 0 0 0 0
5
# A "setcallback" entry of one argument, called for each code page until
# it outputs 0.
> define "sys "page [text] [make "pages lput es :text :pages output difference 2 count :pages]
> dllprim "codepages "kernel32 "EnumSystemCodePagesA 2
> make "pages []
> sendl codepages setcallback "sys "page 1 1
1
> sendl count :pages
2
> sendl number? first :pages
true
# An interface built in Logo from thunks and a callback record, its
# methods called by native code as a client of the interface would.
> define "sys "dw [a v] [dl :a :v if equal? wordsize 8 [dl sum :a 4 int quotient :v 4294967296]]
> define "sys "add [self a b] [output sum :a :b]
> define "sys "mul [self a b] [output product :a :b]
> define "sys "who [self a b] [output difference :self :rec]
> dllprim "wordsize "wintest.dll "wt_word_size 0
> make "methods malloc 24
> dw :methods getobjectcall 0 2
> dw sum :methods wordsize getobjectcall 1 2
> dw sum :methods product 2 wordsize getobjectcall 2 2
> make "rec malloc 64
> dw :rec :methods
> dw sum :rec wordsize offset "sys
> dw sum :rec product 2 wordsize offset "add
> dw sum :rec product 3 wordsize offset "mul
> dw sum :rec product 4 wordsize offset "who
> dllprim "callmethod "wintest.dll "wt_call_method 4
> sendl (list callmethod :rec 0 6 7 callmethod :rec 1 6 7 callmethod :rec 2 0 0)
13 42 0
# The thunk of sixteen words: the procedure takes as many as it has inputs.
> define "sys "sixteen [self a b c d e f g h i j k l m n o] [output (sum :a :b :o)]
> dw sum :rec product 5 wordsize offset "sixteen
> dllprim "call16 "wintest.dll "wt_call16 2
> sendl call16 getobjectcall 3 15 :rec
21
> oletrace "true
> sendl callmethod :rec 1 -2 3.5
~ -> sys mul [0-9]+
-6
> oletrace "false
# A callback that makes a native call that calls back again.
> define "sys "outer [self a b] [output sum 1000 callmethod :rec 1 :a :b]
> dw sum :rec product 2 wordsize offset "outer
> sendl callmethod :rec 0 6 7
1042
> free :rec free :methods
# No Logo runs for a call from another thread: the entry gives 0.
> define "sys "never [x] [make "ran "true output 5]
> make "ran "false
> dllprim "fromthread "wintest.dll "wt_call_from_thread 1
> sendl fromthread setcallback "sys "never 1
0
> sendl :ran
false
