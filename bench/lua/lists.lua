-- Building lists one item at a time with fput, then counting them.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local cons = require("cons")
local total = 0
for _ = 1, 20 do total = total + cons.count(cons.build(2000)) end
print(total)
