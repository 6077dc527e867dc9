// Start-up, shut-down, the started state, the version query and the idle call.
#include "QllFixture.h"

namespace qlltest {
namespace {

constexpr UInt32 kVersionSelector = 'vers';

TEST_F(QllTest, CallsOutsideTheStartedStateDoNothing) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  ASSERT_EQ(qll.qllCloseCameraComm(connH), 0u);
  qll.qllTerminateCommunication();
  RecordingStream stream;
  qllStream record = stream.record();
  SInt16 count = -1;
  EXPECT_EQ(qll.qllGetVols(1, &record), camlink::kQLResourcesUnavailable);
  EXPECT_EQ(qll.qllGetPluggedDeviceList(nullptr, &count), camlink::kQLResourcesUnavailable);
  EXPECT_EQ(qll.qllReadSetting(1, 2, nullptr), camlink::kQLResourcesUnavailable);
  EXPECT_TRUE(stream.opens.empty());
  // A second stop is harmless, and the library starts again.
  qll.qllTerminateCommunication();
  EXPECT_EQ(qll.qllInitialCommunicate(), 0u);
}

TEST_F(QllTest, SecondStartAnswersZeroAndKeepsTheOpenCamera) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(qll.qllInitialCommunicate(), 0u);
  UInt32 version = 0;
  EXPECT_EQ(qll.qllGetRemoteAPIVersion(connH, &version), 0u);
  EXPECT_NE(version, 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, VersionQueryReadsTheFirstFourBytesOfTheVersionResource) {
  SInt32 response = 0;
  EXPECT_EQ(qll.qlGestalt(kVersionSelector, &response), 0u);
  EXPECT_EQ(UInt32(response), 0x01008000u);  // 1.0.0, release
  EXPECT_EQ(qll.qlGestalt(kVersionSelector, nullptr), camlink::kQLBadArgument);
  SInt32 untouched = 77;
  EXPECT_EQ(qll.qlGestalt('abcd', &untouched), 0u);
  EXPECT_EQ(untouched, 77);
}

TEST_F(QllTest, IdleWithoutHandleAnswersNoConnection) {
  EXPECT_EQ(qll.qllCameraIdle(0), camlink::kQLNoConnection);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(qll.qllCameraIdle(connH), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, UnpluggedCompactCameraIsReportedOnTheNextDeviceList) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 9);
  gNotifications.taken();
  platform::usb::VirtualBus::instance().unplugAll();
  std::vector<std::pair<UInt32, UInt32>> events;
  EXPECT_TRUE(testsupport::waitUntil("the removal event", [&] {
    devices();
    for (const auto& event : gNotifications.taken()) events.push_back(event);
    return std::find(events.begin(), events.end(), std::make_pair(camlink::kQLEventCameraRemoved, 9u)) !=
           events.end();
  }));
  qll.qllCloseCameraComm(connH);
}

}  // namespace
}  // namespace qlltest
