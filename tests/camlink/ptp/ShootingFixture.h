// A PTP camera opened for remote shooting, with the host's side recording
// what the library tells it: for tests of captured images.
#pragma once

#include <vector>

#include "HostSide.h"
#include "PTPCameraFixture.h"

namespace camlink::test {

class ShootingTest : public PTPCameraTest {
 protected:
  static constexpr UInt32 kEventImageReady = 8;

  void SetUp() override {
    PTPCameraTest::SetUp();
    host.start();
  }

  // Opens the camera and starts release control.
  void openForShots() {
    openWithCard();
    ASSERT_EQ(APIReleaseControlol(0, nullptr, 0, nullptr, 0), 0);
    ASSERT_EQ(APIKeepDeviceOn(), 0);
  }

  // Releases the shutter, the camera delivering `thumbnail` and `full`: the
  // handle of the image it announced, 0 when none.
  UInt32 shoot(const std::vector<UInt8>& thumbnail, const std::vector<UInt8>& full) {
    camera().setCaptureImages(thumbnail, full);
    host.notes.clear();
    if (APIReleaseControlol(4, nullptr, 0, nullptr, 0) != 0 || APIKeepDeviceOn() != 0) return 0;
    for (const Notification& note : host.notes) {
      if (note.event == kEventImageReady) return note.word(0);
    }
    return 0;
  }

  NotificationRecorder host;
};

}  // namespace camlink::test
