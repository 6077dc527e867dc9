// What tests of the USB runtime wait for: the emulated camera seeing the host
// act, and the thread that posted a command waiting for it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "Waits.h"
#include "platform/mp/MPTesting.h"
#include "sim/compact/CompactCamera.h"
#include "usb/USBRuntime.h"

namespace camlink {

// The host has started `count` bulk-in reads since the camera's records were
// last cleared.
inline ::testing::AssertionResult waitForBulkInReads(const sim::compact::CompactCamera& camera, std::size_t count,
                                                     std::string_view what) {
  return testsupport::waitResult(camera.waitForBulkInReads(count, testsupport::kWaitBound), what);
}

// The thread that posted a command waits for its command task to end, the
// time-out of its wait taken.
inline ::testing::AssertionResult waitForPosterToWait() {
  return testsupport::waitUntil("the poster to wait for its command task",
                                [] { return platform::mp::waitersOn(gCommandTaskRec.terminationQueueID) > 0; });
}

}  // namespace camlink
