// Fixture of the end-to-end command tests: the USB runtime built, a camera
// plugged and opened by the device task, woken, so that posting functions run
// their commands on command tasks, with the handlers of this area installed
// (CommandHandlersInstalled.cpp). The one reset ends every test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "../usb/CompactTransportFixture.h"
#include "../usb/CompactTransportScriptedCamera.h"
#include "../usb/RuntimeWaits.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "usb/CompactCommand.h"
#include "usb/USBRuntime.h"

namespace camlink::test {

template <class Device>
std::shared_ptr<Device> makeDevice() {
  if constexpr (std::is_same_v<Device, sim::compact::VirtualCompactCamera>) {
    return std::make_shared<Device>(testModel());
  } else {
    return std::make_shared<Device>();
  }
}

// The command frames a device has received.
inline std::size_t commandFramesAt(sim::compact::VirtualCompactCamera& device) {
  return receivedRequests(device.camera(), kCommandFrameValue).size();
}
inline std::size_t commandFramesAt(ScriptedCamera& device) { return device.frames().size(); }

template <class Device>
class DeviceTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Create_X(), noErr);
    ASSERT_EQ(InitUSBCommunication(), 0);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
    ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
    intf = GetThisInterface();
    ASSERT_NE(intf, nullptr);
    InitPipe(intf);
    UInt8 deviceID[kDeviceIDReplyBytes] = {};
    ASSERT_EQ(QLUSBWakeUpProcess(intf, deviceID), 0);
  }

  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Runs `post` on a thread of its own in manual time and moves time on to
  // `seconds` after the command started, in two steps: the command must still
  // wait a tick before, and have ended with kQLUSBCommandFailed at the time
  // (the command's wait ends at a tick). Time moves once the poster waits and
  // the command's frame has reached the camera. Between the steps the test
  // waits, when `reached` is given, until it holds (the command got to the
  // point the test is about).
  void expectTimeoutAfter(UInt32 seconds, const std::function<SInt32()>& post,
                          const std::function<bool()>& reached = {}) {
    platform::clock::useManualTime();
    // Real time again however this ends, so that what follows cannot wait on
    // a clock that stands still.
    struct RealTimeAtEnd {
      ~RealTimeAtEnd() { platform::clock::useRealTime(); }
    } realTimeAtEnd;
    const std::size_t framesBefore = commandFramesAt(*device);
    SInt32 status = 0;
    testsupport::TestThread poster("the poster of the command", [&] { status = post(); });
    ASSERT_TRUE(waitForPosterToWait());
    ASSERT_TRUE(testsupport::waitUntil("the command's frame to reach the camera",
                                       [&] { return commandFramesAt(*device) > framesBefore; }));
    const std::size_t blocked = platform::clock::blockedWaiters();
    platform::clock::advanceTicks(UInt64(seconds) * platform::clock::kTicksPerSecond - 1);
    if (reached) {
      ASSERT_TRUE(testsupport::waitUntil("the command to get to the point of the test", reached));
    }
    // Every thread the advance woke waits again, the poster among them.
    EXPECT_TRUE(platform::clock::waitForBlockedWaiters(blocked, testsupport::kWaitBound))
        << "a thread stopped waiting a tick before the command's time-out";
    EXPECT_FALSE(poster.ended());
    platform::clock::advanceTicks(1);
    poster.join();
    EXPECT_EQ(status, SInt32(kQLUSBCommandFailed));
  }

  std::shared_ptr<Device> device = makeDevice<Device>();
  QLUSBInterfaceHandle intf = nullptr;
};

class CompactCommandTest : public DeviceTaskTest<sim::compact::VirtualCompactCamera> {
 protected:
  sim::compact::CompactCamera& camera() { return device->camera(); }
  std::vector<Bytes> requests(UInt16 value) { return receivedRequests(camera(), value); }
};

}  // namespace camlink::test
