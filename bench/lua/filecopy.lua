-- Whole files: a 4 MB block written to a file and read back, 25 times over.
local n = 4194304
local block = string.rep("a", n)
local size
for _ = 1, 25 do
  local f = assert(io.open("big.bin", "wb")); f:write(block); f:close()
  f = assert(io.open("big.bin", "rb")); local back = f:read("a"); f:close()
  size = #back
end
print(size)
