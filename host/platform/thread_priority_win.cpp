// Thread priority on Windows: normal, or one step above it while MIDI
// events are due.
#include "host/platform/thread_priority.h"

#include <windows.h>

void setThreadRaised(bool raised) {
  SetThreadPriority(GetCurrentThread(), raised ? THREAD_PRIORITY_ABOVE_NORMAL : THREAD_PRIORITY_NORMAL);
}
