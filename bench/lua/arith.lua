-- Number operations in a loop: double arithmetic, a square root, integer
-- remainder and a bit operation per turn.
local i, acc, f = 0, 0, 0
for _ = 1, 100000 do
  i = i + 1
  acc = acc ~ ((i * 7919) % 65521)
  f = f + math.sqrt(i)
end
print(acc + math.floor(f))
