-- Strings built by concatenation: one long string grown a character at a
-- time, and many short strings made from a stem and a number.
local function grow(n)
  local w = ""
  for _ = 1, n do w = w .. "x" end
  return w
end
local function names(n)
  local c = 0
  for k = 1, n do c = c + #("item" .. k) end
  return c
end
local total = 0
for _ = 1, 20 do total = total + #grow(1000) end
print(total + names(20000))
