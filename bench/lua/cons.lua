-- Lists as the kernel's programs use them: fput makes a new list that
-- shares the old one, butfirst shares the rest. Here a cell {item, rest}.
local cons = {}
function cons.fput(x, l) return {x, l} end
function cons.count(l)
  local n = 0
  while l do n = n + 1; l = l[2] end
  return n
end
-- The list k, k - 1, ..., 1 built with fput from the empty list.
function cons.build(n)
  local l = nil
  for k = 1, n do l = cons.fput(k, l) end
  return l
end
return cons
