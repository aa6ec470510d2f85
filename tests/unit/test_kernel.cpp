#include "tests/unit/test_kernel.h"

#include <cstdio>
#include <cstdlib>

#include "host/clock.h"
#include "host/kernel_init.h"
#include "kernel/hooks.h"

namespace {

// A unit test that reaches the kernel's exit would end the whole suite
// with code 0 and skip the rest silently: make it a loud failure instead.
void shutdownInTest(int exitCode) {
  std::fprintf(stderr, "kernel shut down (code %d) inside a unit test\n", exitCode);
  std::abort();
}

}  // namespace

void KernelTest::SetUp() {
  installHostHooks();
  holdClock(true);  // tests set the tick themselves
  kernelInit();
  kernelHooks.shutdown = shutdownInTest;
}
