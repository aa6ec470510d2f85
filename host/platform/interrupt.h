// The interrupt signal (SIGINT): how a console front end stops the running
// command line.
#pragma once

#include <atomic>
#include <cstdint>

// From now on SIGINT stores 1 into the flag and does nothing else (system
// calls it cuts short are restarted).
void installInterruptHandler(std::atomic<int32_t>* flag);
