// Fixture of the end-to-end command tests: the USB runtime built, a camera
// plugged and opened by the device task, woken, so that posting functions run
// their commands on command tasks. Header-only, shared with the handler tests
// in tests/camlink/remote. Everything it touches is reset at the end.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

#include "CompactTransportFixture.h"
#include "CompactTransportScriptedCamera.h"
#include "platform/RunLoopTasks.h"
#include "remote/CameraType.h"
#include "usb/CompactCommand.h"
#include "usb/DeviceList.h"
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
    RemoveDeviceTask();
    Terminate_X();
    InitUSBCommunication();
    FreeUSBCommunication();
    SetAllwaysConnect(false);
    gCameraType = kCameraTypeCompact;
    ReleaseDeviceArray();
    platform::usb::resetForTests();
    platform::cf::resetRunLoops();
    platform::mp::resetForTests();
    platform::clock::reset();
  }

  // Runs `post` on a thread of its own in manual time and moves time on to
  // `seconds` after the command started, in two steps: the command must still
  // wait one tick before, and have ended with kQLUSBCommandFailed at the time.
  void expectTimeoutAfter(UInt32 seconds, const std::function<SInt32()>& post) {
    platform::clock::useManualTime();
    const size_t others = platform::clock::blockedWaiters();
    std::atomic<bool> returned{false};
    SInt32 status = 0;
    std::thread poster([&] {
      status = post();
      returned = true;
    });
    // The poster waits for the command, the command for the camera.
    ASSERT_TRUE(platform::clock::waitForBlockedWaiters(others + 2));
    platform::clock::advanceTicks(UInt64(seconds) * 60 - 1);
    ASSERT_TRUE(platform::clock::waitForBlockedWaiters(others + 2));
    EXPECT_FALSE(returned);
    platform::clock::advanceTicks(1);
    poster.join();
    EXPECT_EQ(status, SInt32(kQLUSBCommandFailed));
    platform::clock::useRealTime();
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
