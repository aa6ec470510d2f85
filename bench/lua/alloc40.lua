-- Allocation with 20,000 small tables held while a loop makes and drops
-- 100,000 two-item tables.
local held = {}
for k = 1, 20000 do held[k] = {k} end
local g
for _ = 1, 100000 do g = {1, 2} end
print(#held)
