// The driver-list check: the registered procedure hears whether the device
// task's camera is there.
#include "lib/DialogIdle.h"
#include "lib/DriverNotificationCheck.h"
#include "remote/APIRecords.h"
#include "tools/RemoteAPITools.h"

#include <gtest/gtest.h>

#include <memory>

#include "../usb/InterruptTestDevice.h"
#include "Waits.h"
#include "platform/PlatformTesting.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "testing/CamlinkTesting.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"
#include "usb/USBRuntime.h"

namespace camlink {
namespace {

// Holds the id that the registered procedure received last. It is reset to 0 in each SetUp.
UInt32 gLastId = 0;

void* recordingNotification(void* param) {
  gLastId = static_cast<DriverNotificationRecord*>(param)->id;
  return nullptr;
}

class DriverNotificationCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLastId = 0;
    upp_ = CreateCBPointer(recordingNotification);
    // Registers the recording procedure, so that each check reports through recordingNotification.
    InitDriverNotification(1, upp_, 0);
  }
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
    // Destroyed after the library reset, so the reset cannot call into a freed procedure.
    DestroyCBPointer(upp_);
  }
  ThreadEntryUPP upp_ = nullptr;
};

// With no device task there is no interface, and the check reports id 2. An open camera gives id
// 1.
TEST_F(DriverNotificationCheckTest, CheckReportsMissingInterfaceWithoutDeviceTask) {
  EXPECT_EQ(CheckDriverNotification(), 0);
  EXPECT_EQ(gLastId, 2u);
}

TEST_F(DriverNotificationCheckTest, CheckReportsTheInterfaceWhileTheDeviceTaskHasTheCameraOpen) {
  ASSERT_EQ(Create_X(), noErr);
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(std::make_shared<usbtest::InterruptTestDevice>()), 0u);
  ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  ASSERT_NE(GetThisInterface(), nullptr);
  EXPECT_EQ(CheckDriverNotification(), 0);
  EXPECT_EQ(gLastId, 1u);

  // Removing the device task closes the connection, so the next check reports id 2 again.
  EXPECT_EQ(RemoveDeviceTask(), noErr);
  EXPECT_EQ(CheckDriverNotification(), 0);
  EXPECT_EQ(gLastId, 2u) << "the connection is closed";
}

TEST_F(DriverNotificationCheckTest, DialogIdleWithoutSessionRunsTheDriverListCheck) {
  // With no session, the idle work runs the driver-list check and answers 0.
  EXPECT_EQ(DoIdle(), 0);
  EXPECT_EQ(gLastId, 2u);
}

// A compact camera that leaves the bus while its session is open asks for no
// keep-alive, so the idle work finds it gone by its interface: -1, until the
// session is closed.
TEST_F(DriverNotificationCheckTest, DialogIdleFindsACompactCameraGoneFromTheBus) {
  ASSERT_EQ(Create_X(), noErr);
  ASSERT_EQ(InitAPI(), 0);
  InstallCompactCommandHandlers();
  auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(
      sim::compact::catalogueModel(kMakerVendorID, UInt16(kProductIDQuill300), "Quill 300"));
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
  ASSERT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
  EXPECT_EQ(DoIdle(), 0);
  EXPECT_EQ(gLastId, 1u);

  // The unplug is noticed asynchronously, so the test waits until the interface is gone before it
  // idles.
  ASSERT_TRUE(platform::usb::VirtualBus::instance().unplug(*camera));
  ASSERT_TRUE(testsupport::waitUntil("the interface to go", [] { return GetThisInterface() == nullptr; }));
  // The open session makes the idle answer -1 on every call until CloseRemoteAPI_X runs.
  EXPECT_EQ(DoIdle(), -1);
  EXPECT_EQ(DoIdle(), -1) << "still gone";

  CloseRemoteAPI_X();
  EXPECT_EQ(DoIdle(), 0) << "no session: nothing to lose";
  EXPECT_EQ(gLastId, 2u);
}

TEST_F(DriverNotificationCheckTest, SettingClockIsConvertedInPlaceBothWays) {
  // 3,000,000,000 platform seconds go through the in-place write conversion to camera time and
  // back again, and must come back unchanged.
  const UInt32 platformSeconds = 3'000'000'000u;
  QLTimeInfo time{platformSeconds, 0, 0};
  WriteSettingChangeToolBoxToDateTimeDE(&time);
  EXPECT_EQ(time.cameraTime, ChangeToolBoxToDateTimeDE(platformSeconds));
  EXPECT_NE(time.cameraTime, platformSeconds);
  ReadSettingChangeDateTimeDEToToolBox(&time);
  EXPECT_EQ(time.cameraTime, platformSeconds);
}

}  // namespace
}  // namespace camlink
