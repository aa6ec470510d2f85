// The scheduling priority of the calling thread.
#pragma once

// Raises the calling thread one step above its priority at the first
// call (raised), or puts it back (not raised). Where the system does not
// allow raising (an unprivileged process), the thread stays as it is.
void setThreadRaised(bool raised);
