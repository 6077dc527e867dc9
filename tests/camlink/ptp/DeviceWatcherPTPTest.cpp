// The device watcher's PTP branch with the link installed: an emulated PTP
// camera whose product the catalogue's PTP list names is opened, used and
// closed through the link's transport.
#include <gtest/gtest.h>

#include <memory>

#include "PTPEngineFixture.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/VirtualDevice.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPOperations.h"
#include "sim/ptp/VirtualPtpCamera.h"
#include "testing/CamlinkTesting.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "usb/CameraType.h"
#include "usb/USBRuntime.h"

namespace camlink::ptptest {
namespace {

// The fixture uses manual time, creates the runtime, limits the PTP list to the emulated camera's
// product id, installs the link and plugs a VirtualPtpCamera into the virtual bus. TearDown resets
// the link.
class DeviceWatcherPTPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::useManualTime();
    ASSERT_EQ(Create_X(), noErr);
    // Only kDefaultProductId is on the PTP list, so the camera plugged in SetUp is the one the
    // watcher accepts.
    usePTPProducts({SInt16(sim::ptp::kDefaultProductId)});
    InstallPTPUSBLink();
    camera_ = std::make_shared<sim::ptp::VirtualPtpCamera>();
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera_), 0u);
  }
  void TearDown() override { resetPTPLinkForTests(); }
  std::shared_ptr<sim::ptp::VirtualPtpCamera> camera_;
};

TEST_F(DeviceWatcherPTPTest, ACameraOnThePTPListIsOpenedUsedAndClosedThroughTheLink) {
  // Creating the device task for that product must set the PTP camera type, open an interface that
  // GetThisInterface() returns, and give a packet size of 64.
  ASSERT_EQ(CreateDeviceTask(SInt16(sim::ptp::kDefaultProductId)), noErr);
  EXPECT_EQ(gCameraType.load(), kCameraTypePTP);
  ASSERT_NE(gUSBInfo.intf, nullptr);
  EXPECT_EQ(GetThisInterface(), gUSBInfo.intf);
  EXPECT_EQ(gPTPBlock.maxPacketSize, 64u);

  ASSERT_EQ(InitializePTP(&gPTPBlock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  gPTPBlock.usbPtr = &gUSBInfo;
  gPTPBlock.maxPacketSize = 64;
  DeviceInfoDataSet info{};
  // The DeviceInfo exchange runs through the link's transport and returns the emulated camera's
  // default model name.
  ASSERT_EQ(GetDeviceInfo(&gPTPBlock, &info, false), 0);
  EXPECT_STREQ(info.model, sim::ptp::kDefaultModelName);
  DeleteDeviceInfo(&info);

  // After removal, the link must let go, and the interface, the device and GetThisInterface() must
  // all be null.
  EXPECT_EQ(RemoveDeviceTask(), noErr);
  ASSERT_NO_FATAL_FAILURE(expectLinkLetGo());
  EXPECT_EQ(gUSBInfo.intf, nullptr);
  EXPECT_EQ(gUSBInfo.dev, nullptr);
  EXPECT_EQ(GetThisInterface(), nullptr);
}

}  // namespace
}  // namespace camlink::ptptest
