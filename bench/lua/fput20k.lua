-- One list of 20,000 items built with fput, then counted and summed.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local cons = require("cons")
local l = cons.build(20000)
print(cons.count(l) + l[1])
