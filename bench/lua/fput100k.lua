-- One list of 100,000 items built with fput, then counted and summed.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local cons = require("cons")
local l = cons.build(100000)
print(cons.count(l) + l[1])
