-- A counting loop on a global variable.
i = 0
for _ = 1, 300000 do i = i + 1 end
print(i)
