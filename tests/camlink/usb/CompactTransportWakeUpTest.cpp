// Waking the compact camera: the answers it may give, the 360-tick deadline,
// the negotiation and the lengths of what it sends.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "CompactTransportFixture.h"
#include "CompactTransportScriptedCamera.h"
#include "OSUtils.h"
#include "Waits.h"

namespace camlink::test {
namespace {

using sim::compact::CameraModel;

struct WakeUpCase {
  const char* name;
  UInt8 readyAnswer;  // what the model answers once awake
  UInt8 refusal;      // 0, or the answer the camera gives instead
  SInt32 result;
  size_t deviceIDRequests;
  size_t negotiationFrames;
  size_t negotiationDataRequests;
  std::vector<size_t> bulkInReads;  // the length asked by each
};

class WakeUpAnswerTest : public CompactCameraTest, public ::testing::WithParamInterface<WakeUpCase> {
 protected:
  void SetUp() override {
    CameraModel model = testModel();
    model.wakeUpAnswer = GetParam().readyAnswer;
    device = std::make_shared<sim::compact::VirtualCompactCamera>(model);
    CompactCameraTest::SetUp();
  }
};

TEST_P(WakeUpAnswerTest, FollowsTheCamerasAnswer) {
  const WakeUpCase& c = GetParam();
  if (c.refusal) camera().refuseWakeUp(c.refusal);
  UInt8 deviceID[kDeviceIDReplyBytes] = {};

  EXPECT_EQ(QLUSBWakeUpProcess(intf, deviceID), c.result);

  EXPECT_EQ(requests(kWakeUpValue).size(), 1u);
  EXPECT_EQ(requests(kDeviceIDValue).size(), c.deviceIDRequests);
  EXPECT_EQ(requests(kNegotiationFrameValue).size(), c.negotiationFrames);
  EXPECT_EQ(requests(kNegotiationDataValue).size(), c.negotiationDataRequests);
  EXPECT_EQ(camera().bulkInReads(), c.bulkInReads);
}

INSTANTIATE_TEST_SUITE_P(Answers, WakeUpAnswerTest,
                         // The negotiation answer is read as 68 bytes rounded up to 128.
                         ::testing::Values(WakeUpCase{"NegotiateC", 'C', 0, 0, 1, 1, 0, {128}},
                                           WakeUpCase{"AwakeA", 'A', 0, 0, 1, 0, 1, {}},
                                           WakeUpCase{"RefusedE", 'C', 'E', -15, 0, 0, 0, {}}),
                         [](const ::testing::TestParamInfo<WakeUpCase>& info) { return std::string(info.param.name); });

TEST_F(CompactCameraTest, NegotiationProposesTheCamerasOwnSizesAndHandsBackTheDeviceIDInHostOrder) {
  UInt8 deviceID[kDeviceIDReplyBytes] = {};
  ASSERT_EQ(QLUSBWakeUpProcess(intf, deviceID), 0);

  const CameraModel& model = camera().model();
  Bytes expected = header(16, 0, 0);
  for (UInt32 size : {model.maxControlOutMessageBytes, model.maxBulkOutMessageBytes, model.maxControlInMessageBytes,
                      model.maxBulkInMessageBytes}) {
    put32(expected, size);
  }
  ASSERT_EQ(requests(kNegotiationFrameValue).size(), 1u);
  EXPECT_EQ(requests(kNegotiationFrameValue)[0], expected);

  DeviceIDRec id;
  std::memcpy(&id, deviceID, sizeof id);
  EXPECT_EQ(id.RemoteAPIVersion, model.remoteApiVersion);
  EXPECT_EQ(id.DeviceProductID, model.productId);
  EXPECT_EQ(id.MaxSizeOfBlukInMsg, model.maxBulkInMessageBytes);
  EXPECT_EQ(camera().sessionState(), sim::compact::SessionState::awake);
}

// Runs the wake-up on a thread of its own in manual time. Each time the
// camera has been asked and the host waits before asking again, time moves on
// by that pause.
class WakeUpInManualTimeTest : public CompactCameraTest {
 protected:
  void SetUp() override {
    CompactCameraTest::SetUp();
    platform::clock::useManualTime();
  }

  // The wake-up's result; *ticks receives how long it took. Each time the
  // camera has been asked and the waker pauses, time moves on by the pause.
  // A wake-up that asks again without pausing fails the test at once (on a
  // clock that stands still it would ask forever); the clock then jumps past
  // the deadline, so that it ends.
  SInt32 wakeUpInManualTime(UInt32* ticks) {
    const std::size_t others = platform::clock::blockedWaiters();
    SInt32 result = 1;
    testsupport::TestThread waker("the wake-up", [&] {
      UInt32 start = TickCount();
      UInt8 deviceID[kDeviceIDReplyBytes] = {};
      result = QLUSBWakeUpProcess(intf, deviceID);
      *ticks = TickCount() - start;
    });
    auto asked = [this] { return requests(kWakeUpValue).size(); };
    for (std::size_t tries = 0;; ++tries) {
      // Two things may come next, so the helper looks at both.
      ::testing::AssertionResult next = testsupport::waitUntil("the camera to be asked again or the wake-up to end",
                                                               [&] { return waker.ended() || asked() > tries; });
      if (!next) {
        ADD_FAILURE() << next.message();
        break;
      }
      if (waker.ended()) break;
      // The pause: the waker blocks on the clock before it asks again.
      ::testing::AssertionResult paused = testsupport::waitUntil("the wake-up to pause", [&] {
        return waker.ended() || asked() > tries + 1 || platform::clock::blockedWaiters() > others;
      });
      if (!paused) {
        ADD_FAILURE() << paused.message();
        break;
      }
      if (asked() > tries + 1) {
        ADD_FAILURE() << "the camera was asked again without a pause";
        break;
      }
      if (waker.ended()) break;
      platform::clock::advanceTicks(kRetryTicks);
    }
    if (!waker.ended()) platform::clock::advanceTicks(kWakeUpDeadlineTicks);
    waker.join();
    return result;
  }

  static constexpr UInt32 kRetryTicks = 6;
};

TEST_F(WakeUpInManualTimeTest, CameraStillStartingAfter360TicksRefuses) {
  camera().refuseWakeUp('I');
  UInt32 ticks = 0;
  EXPECT_EQ(wakeUpInManualTime(&ticks), -15);
  EXPECT_EQ(ticks, kWakeUpDeadlineTicks);
  EXPECT_TRUE(requests(kDeviceIDValue).empty());
  // Asked again after each pause, never in a tight loop.
  EXPECT_EQ(requests(kWakeUpValue).size(), kWakeUpDeadlineTicks / kRetryTicks);
}

TEST_F(WakeUpInManualTimeTest, CameraThatFinishesStartingBeforeTheDeadlineIsWoken) {
  constexpr UInt32 kStartingTicks = 300;
  camera().delayWakeUp(platform::clock::ticksToNanoseconds(kStartingTicks));
  UInt32 ticks = 0;
  EXPECT_EQ(wakeUpInManualTime(&ticks), 0);
  EXPECT_EQ(ticks, kStartingTicks);
  EXPECT_EQ(requests(kNegotiationFrameValue).size(), 1u);
}

TEST_F(WakeUpInManualTimeTest, UnknownAnswerUntilTheDeadlineCountsAsAwake) {
  camera().refuseWakeUp('X');
  UInt32 ticks = 0;
  EXPECT_EQ(wakeUpInManualTime(&ticks), 0);
  EXPECT_EQ(ticks, kWakeUpDeadlineTicks);
  EXPECT_EQ(requests(kDeviceIDValue).size(), 1u);
  EXPECT_TRUE(requests(kNegotiationFrameValue).empty());
}

TEST_F(CompactCameraTest, WakeUpRequestThatFailsEndsTheWakeUpWithItsStatus) {
  camera().failNextControlRequests(1);
  UInt8 deviceID[kDeviceIDReplyBytes] = {};
  SInt32 result = QLUSBWakeUpProcess(intf, deviceID);
  EXPECT_EQ(result, SInt16(UInt32(kIOUSBPipeStalled) & 0xFFFF));
  EXPECT_TRUE(requests(kDeviceIDValue).empty());
}

TEST_F(CompactCameraTest, ShortNegotiationAnswerFailsTheWakeUp) {
  camera().addReplyFault(sim::compact::ReplyFault::truncatedTo(kNegotiationAnswerBytes - 1));
  UInt8 deviceID[kDeviceIDReplyBytes] = {};
  EXPECT_EQ(QLUSBWakeUpProcess(intf, deviceID), -3);
}

TEST_F(ScriptedCameraTest, AwakeCameraWithShortNegotiationDataIsStillWoken) {
  device->wakeUpAnswer = 'A';
  device->negotiationData.resize(40);
  UInt8 deviceID[kDeviceIDReplyBytes] = {};
  EXPECT_EQ(QLUSBWakeUpProcess(intf, deviceID), 0);
}

TEST_F(ScriptedCameraTest, ShortDeviceIDFailsTheWakeUp) {
  device->deviceID.resize(kDeviceIDReplyBytes - 1);
  UInt8 deviceID[kDeviceIDReplyBytes] = {};
  EXPECT_EQ(QLUSBWakeUpProcess(intf, deviceID), -3);
}

struct NegotiationAnswerCase {
  const char* name;
  Bytes word;  // the answer's result word as it comes off the wire
  SInt32 result;
};

class NegotiationAnswerTest : public ScriptedCameraTest, public ::testing::WithParamInterface<NegotiationAnswerCase> {};

TEST_P(NegotiationAnswerTest, AnswerIsReadLittleEndianAndOnlyZeroAccepts) {
  device->negotiationAnswer = header(4, 0, 0);
  device->negotiationAnswer.insert(device->negotiationAnswer.end(), GetParam().word.begin(), GetParam().word.end());
  UInt8 deviceID[kDeviceIDReplyBytes] = {};
  EXPECT_EQ(QLUSBWakeUpProcess(intf, deviceID), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Answers, NegotiationAnswerTest,
                         ::testing::Values(NegotiationAnswerCase{"Accepted", {0, 0, 0, 0}, 0},
                                           NegotiationAnswerCase{"RefusedLowByte", {1, 0, 0, 0}, 1},
                                           NegotiationAnswerCase{"RefusedHighByte", {0, 0, 0, 1}, 0x01000000},
                                           NegotiationAnswerCase{"BadParameter", {0x86, 0, 0, 2}, 0x02000086}),
                         [](const ::testing::TestParamInfo<NegotiationAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CompactCameraTest, ShutDownPutsTheCameraToSleep) {
  wakeUp();
  EXPECT_EQ(QLUSBShutDownProcess(intf), 0);
  EXPECT_EQ(camera().sessionState(), sim::compact::SessionState::asleep);
}

}  // namespace
}  // namespace camlink::test
