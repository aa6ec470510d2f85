-- Sorting 2,000 pseudo-random numbers with a list quicksort: partitions
-- built by prepending, joined by concatenation.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local cons = require("cons")
local function numbers(n)
  local x, r = 1, nil
  for _ = 1, n do x = (x * 75 + 74) % 65537; r = cons.fput(x, r) end
  return r
end
local function partition(p, l, keep)
  local b = nil
  while l do
    if keep(l[1], p) then b = cons.fput(l[1], b) end
    l = l[2]
  end
  return b
end
local function append(a, b)  -- a copy of a in front of b
  if not a then return b end
  return cons.fput(a[1], append(a[2], b))
end
local function less(a, p) return a < p end
local function notless(a, p) return not (a < p) end
local function qsort(l)
  if not l then return nil end
  local p = l[1]
  return append(qsort(partition(p, l[2], less)), cons.fput(p, qsort(partition(p, l[2], notless))))
end
local s = qsort(numbers(2000))
local sorted, l, last = "true", s, nil
while l and l[2] do
  if l[2][1] < l[1] then sorted = "false" end
  l = l[2]
end
print(cons.count(s) .. " " .. sorted .. " " .. s[1] .. " " .. l[1])
