#include "tests/unit/test_kernel.h"

#include "host/kernel_init.h"

void KernelTest::SetUp() {
  installHostHooks();
  kernelInit();
}
