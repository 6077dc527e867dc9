// The driver-list check: the registered procedure hears whether the device
// task's camera is there.
#include "lib/DialogIdle.h"
#include "lib/DriverNotificationCheck.h"
#include "remote/APIRecords.h"
#include "tools/RemoteAPITools.h"

#include <gtest/gtest.h>

#include <memory>

#include "../usb/InterruptTestDevice.h"
#include "platform/PlatformTesting.h"
#include "testing/CamlinkTesting.h"
#include "tools/LibraryRuntime.h"
#include "usb/USBRuntime.h"

namespace camlink {
namespace {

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
    InitDriverNotification(1, upp_, 0);
  }
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
    DestroyCBPointer(upp_);
  }
  ThreadEntryUPP upp_ = nullptr;
};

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

  EXPECT_EQ(RemoveDeviceTask(), noErr);
  EXPECT_EQ(CheckDriverNotification(), 0);
  EXPECT_EQ(gLastId, 2u) << "the connection is closed";
}

TEST_F(DriverNotificationCheckTest, DialogIdleWithoutSessionRunsTheDriverListCheck) {
  EXPECT_EQ(DoIdle(), 0);
  EXPECT_EQ(gLastId, 2u);
}

TEST_F(DriverNotificationCheckTest, SettingClockIsConvertedInPlaceBothWays) {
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
