-- Calls through an object's own table of functions, and a counting loop
-- written as a tail call.
local fast = {}
function fast.fib(n)
  if n < 2 then return n end
  return fast.fib(n - 1) + fast.fib(n - 2)
end
function fast.countdown(n)
  if n < 1 then return end
  fast.steps = fast.steps + 1
  return fast.countdown(n - 1)
end
function fast.runboth()
  fast.steps = 0
  fast.countdown(100000)
  return fast.fib(20) + fast.steps
end
print(fast.runboth())
