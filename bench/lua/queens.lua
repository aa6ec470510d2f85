-- Eight queens: every placement counted by backtracking over the list of
-- the columns taken so far.
package.path = (arg[0]:match("(.*/)") or "./") .. "?.lua;" .. package.path
local cons = require("cons")
local function safe(col, placed, dist)
  if not placed then return true end
  local q = placed[1]
  if col == q or dist == col - q or dist == q - col then return false end
  return safe(col, placed[2], dist + 1)
end
local place
local function columns(col, n, placed)
  if n < col then return 0 end
  if safe(col, placed, 1) then return place(n, cons.fput(col, placed)) + columns(col + 1, n, placed) end
  return columns(col + 1, n, placed)
end
function place(n, placed)
  if cons.count(placed) == n then return 1 end
  return columns(1, n, placed)
end
print(place(8, nil))
