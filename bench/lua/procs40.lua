-- Forty coroutines take turns, one step each: thirty-nine count up a shared
-- variable while the first waits for the total.
local t = 0
local ring = {}
for _ = 1, 39 do
  ring[#ring + 1] = coroutine.create(function()
    for _ = 1, 500 do t = t + 1; coroutine.yield() end
  end)
end
ring[#ring + 1] = coroutine.create(function()
  while t ~= 19500 do coroutine.yield() end
  print(t)
end)
local alive = #ring
while alive > 0 do
  alive = 0
  for _, co in ipairs(ring) do
    if coroutine.status(co) ~= "dead" then
      coroutine.resume(co)
      alive = alive + 1
    end
  end
end
