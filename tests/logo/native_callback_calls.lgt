# A native routine that calls back into Logo, called from the inputs of
# primitive calls: the callback collects, rebinds the primitive waiting
# for its output, counts in a variable while another Process reads it,
# or fails; the calls around it go on with what they find then.
@only linux it loads a Linux shared library (libc.so.6)
> dllprim "qsort "libc.so.6 "qsort 4
> make "array malloc 20
> define "sys "fill [] [dl :array 30 dl sum :array 4 -10 dl sum :array 8 40 dl sum :array 12 20 dl sum :array 16 0]
> define "sys "show5 [] [sendl (list el :array el sum :array 4 el sum :array 8 el sum :array 12 el sum :array 16)]
> define "sys "compare [a b] [recycle output difference el :a el :b]
> fill
> sendl list 1 sum 0 qsort :array 5 4 setcallback "sys "compare 2
1 0
> show5
-10 0 20 30 40
> fill
> define "sys "compare [a b] [copydef "sys "product "sys "sum output difference el :a el :b]
> copydef "sys "sum "sys "keepsum
> sendl sum 1 first list qsort :array 5 4 setcallback "sys "compare 2 3
0
> copydef "sys "keepsum "sys "sum
> show5
-10 0 20 30 40
> fill
> define "sys "compare [a b] [make "calls sum :calls 1 output difference el :a el :b]
> make "calls 0
> launch [repeat 3 [sendl :calls]] repeat 2 [sendl sum 0 qsort :array 5 4 setcallback "sys "compare 2]
0
1
2
0
0
> define "sys "compare [a b] [output sum quotient 1 0 0]
> fill
> carefully [sendl sum 1 qsort :array 5 4 setcallback "sys "compare 2] [sendl errormessage]
Cannot divide by zero in compare
> sendl sum 1 2
3
> free :array
