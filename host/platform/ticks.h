// The millisecond tick of the monotonic clock and sleeping.
#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock, truncated to 32 bits (they wrap).
uint32_t monotonicMilliseconds();

// Blocks the calling thread for the interval; a negative one counts as 0.
void sleepMilliseconds(int64_t ms);
