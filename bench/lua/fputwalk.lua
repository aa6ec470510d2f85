-- A 20,000-item list built with fput, then walked item by item.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local cons = require("cons")
local function walk(l)
  local s = 0
  for _ = 1, cons.count(l) do s = s + l[1]; l = l[2] end
  return s
end
print(walk(cons.build(20000)))
