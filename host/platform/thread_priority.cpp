// Thread priority as the thread's nice value (Linux keeps one per thread):
// lowering it needs privilege, which most users lack, so a refused raise
// is quietly kept at normal.
#include "host/platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

thread_local bool baseKnown = false;
thread_local int baseNice = 0;

id_t ownThreadId() { return static_cast<id_t>(syscall(SYS_gettid)); }

}  // namespace

void setThreadRaised(bool raised) {
  id_t tid = ownThreadId();
  if (!baseKnown) {
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, tid);
    if (nice == -1 && errno != 0) return;
    baseNice = nice;
    baseKnown = true;
  }
  (void)setpriority(PRIO_PROCESS, tid, raised ? baseNice - 1 : baseNice);
}
