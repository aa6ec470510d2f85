-- A counting loop over a function's argument.
local function steps(n)
  for _ = 1, 300000 do n = n + 1 end
  return n
end
print(steps(0))
