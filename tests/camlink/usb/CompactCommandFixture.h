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
#include "platform/mp/MPTesting.h"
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
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Runs `post` on a thread of its own in manual time and moves time on to
  // `seconds` after the command started, in two steps: the command must still
  // wait a tick before, and have ended with kQLUSBCommandFailed at the time
  // (the command's wait ends at a tick). Between the steps the test waits, when `reached` is given, until it
  // holds (the command got to the point the test is about).
  void expectTimeoutAfter(UInt32 seconds, const std::function<SInt32()>& post,
                          const std::function<bool()>& reached = {}) {
    platform::clock::useManualTime();
    std::atomic<bool> returned{false};
    SInt32 status = 0;
    std::thread poster([&] {
      status = post();
      returned = true;
    });
    // The poster waits for the command, the command for the camera, and the
    // device task's interrupt read for an event.
    platform::mp::waitForBlockedWaits(kBlockedWhileACommandWaits);
    platform::clock::advanceTicks(UInt64(seconds) * platform::clock::kTicksPerSecond - 1);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reached && !reached() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (reached) {
      EXPECT_TRUE(reached());
    }
    platform::mp::waitForBlockedWaits(kBlockedWhileACommandWaits);
    EXPECT_FALSE(returned);
    platform::clock::advanceTicks(1);
    poster.join();
    EXPECT_EQ(status, SInt32(kQLUSBCommandFailed));
    platform::clock::useRealTime();
  }

  static constexpr size_t kBlockedWhileACommandWaits = 3;

  std::shared_ptr<Device> device = makeDevice<Device>();
  QLUSBInterfaceHandle intf = nullptr;
};

class CompactCommandTest : public DeviceTaskTest<sim::compact::VirtualCompactCamera> {
 protected:
  sim::compact::CompactCamera& camera() { return device->camera(); }
  std::vector<Bytes> requests(UInt16 value) { return receivedRequests(camera(), value); }
};

}  // namespace camlink::test
