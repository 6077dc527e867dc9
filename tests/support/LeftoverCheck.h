// A test-framework listener that fails a test which leaves behind more
// running tasks, plugged virtual devices, open files or queued events than
// there were when it started.
#pragma once

#include <gtest/gtest.h>

#include "platform/PlatformTesting.h"

namespace testsupport {

class LeftoverCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  // Runs after the fixture's TearDown, so what the fixture cleans up is not
  // counted.
  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  platform::Leftovers atStart_;
};

}  // namespace testsupport
