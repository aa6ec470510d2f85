// Shared fixture: every test starts from a freshly built kernel.
#pragma once

#include <gtest/gtest.h>

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override;
};
