// The transport's set-up, time-outs, requests without an interface, pipe
// resets and notification registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "CompactTransportFixture.h"
#include "CompactTransportScriptedCamera.h"

namespace camlink::test {
namespace {

// Each case pairs the ticks handed to SetBlukTimout with the bulk no-data time-out in milliseconds
// expected back.
struct TimeoutCase {
  UInt32 blukTimoutTicks;
  UInt32 bulkMs;
};

class BulkTimeoutTest : public ::testing::TestWithParam<TimeoutCase> {
 protected:
  // InitUSBCommunication restores the start time-outs and forgets any notification procedure, and
  // FreeUSBCommunication releases its buffers, so no later test inherits the ticks set here.
  void TearDown() override {
    InitUSBCommunication();
    FreeUSBCommunication();
  }
};

TEST_P(BulkTimeoutTest, BulkNoDataTimeoutIsWholeSecondsOfTicksAndNeverZero) {
  SetBlukTimout(GetParam().blukTimoutTicks);
  EXPECT_EQ(BulkNoDataTimeoutMs(), GetParam().bulkMs);
}

// The expected values follow sixty ticks per whole second, truncated, with one second as the
// floor: 3720 ticks give 62000 ms, 119 give 1000 rather than 1983, and 59 and 0 both give 1000.
INSTANTIATE_TEST_SUITE_P(Ticks, BulkTimeoutTest,
                         ::testing::Values(TimeoutCase{3720, 62000}, TimeoutCase{3600, 60000}, TimeoutCase{1200, 20000},
                                           TimeoutCase{119, 1000}, TimeoutCase{60, 1000}, TimeoutCase{59, 1000},
                                           TimeoutCase{0, 1000}));

TEST(CompactTransportSetUpTest, InitSetsTheStartTimeoutsAndForgetsTheNotificationProcedure) {
  // Values other than the start values are set first, so the checks below show that Init
  // overwrites them; the procedure registered with reference 7 must likewise be gone after Init.
  SetBlukTimout(1);
  SetCntrolTimout(1);
  QLUSBSetNotifyCB([](void*) -> void* { return nullptr; }, 7);
  ASSERT_EQ(InitUSBCommunication(), 0);
  EXPECT_EQ(gBlukTimout.load(), kStartBlukTimoutTicks);
  EXPECT_EQ(ControlNoDataTimeoutMs(), 600000u);
  EXPECT_EQ(GetNotifyRegistration().proc, nullptr);
  EXPECT_NE(GetUSBReadBuf(), nullptr);
  EXPECT_NE(GetUSBWriteBuf(), nullptr);
  EXPECT_NE(GetUSBInterraptBuf(), nullptr);
  // After FreeUSBCommunication, all three buffer getters report null again.
  FreeUSBCommunication();
  EXPECT_EQ(GetUSBReadBuf(), nullptr);
  EXPECT_EQ(GetUSBWriteBuf(), nullptr);
  EXPECT_EQ(GetUSBInterraptBuf(), nullptr);
}

// The request and exchange calls answer -3 for a null interface, while the raw pipe calls
// WriteBulkPipe and ReadBulkPipe answer -1.
TEST(CompactTransportSetUpTest, EveryRequestAndTransferWithoutAnInterfaceFails) {
  ASSERT_EQ(InitUSBCommunication(), 0);
  UInt8 buffer[kDeviceIDReplyBytes] = {};
  UInt32 size = sizeof buffer;
  QLUSBReply reply;
  EXPECT_EQ(RemoteAPICmd(nullptr, buffer, 64), -3);
  EXPECT_EQ(QLUSBSetNegotiationData(nullptr, buffer, 80), -3);
  EXPECT_EQ(QLUSBResetBulkInData(nullptr, buffer, 64), -3);
  EXPECT_EQ(QLUSBGetDeviceIDData(nullptr, buffer), -3);
  EXPECT_EQ(QLUSBGetNegotiationData(nullptr, buffer), -3);
  EXPECT_EQ(QLUSBWakeUp(nullptr, buffer), -3);
  EXPECT_EQ(QLUSBShutDown(nullptr), -3);
  EXPECT_EQ(PipeReq(nullptr, kBulkInPipe, platform::usb::kSetFeatureRequest), -3);
  EXPECT_EQ(WriteBulkPipe(nullptr, kBulkOutPipe, buffer, size, 0, 0), -1);
  EXPECT_EQ(ReadBulkPipe(nullptr, kBulkInPipe, buffer, &size, 0, 0), -1);
  EXPECT_EQ(BulkOut(nullptr, buffer, size), -3);
  EXPECT_EQ(BulkIn(nullptr, buffer, &size), -3);
  EXPECT_EQ(QLUSBWakeUpProcess(nullptr, buffer), -3);
  EXPECT_EQ(QLUSBShutDownProcess(nullptr), -3);
  EXPECT_EQ(QLUSBCommandExchange(nullptr, 0x12000008, 0, 0, 88, 4, &reply), -3);
  InitUSBCommunication();
  FreeUSBCommunication();
}

// InitPipe runs before wakeUp; the command exchange that follows needs both bulk pipes, so its
// success shows the reset left them usable.
TEST_F(CompactCameraTest, PipeResetLeavesBothBulkPipesWorking) {
  EXPECT_EQ(InitPipe(intf), kIOReturnSuccess);
  wakeUp();
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  QLUSBReply reply;
  ASSERT_EQ(QLUSBCommandExchange(intf, 0x1200001D, 0, UInt32(args.position()), 88, 4, &reply), 0);
  EXPECT_EQ(reply.errCode, 0u);
}

TEST_F(ScriptedCameraTest, PipeResetSetsAndClearsTheHaltOfBulkOutThenOfBulkIn) {
  EXPECT_EQ(InitPipe(intf), kIOReturnSuccess);
  using HaltChange = std::pair<UInt8, bool>;
  // 0x02 is the scripted bulk-out endpoint and 0x81 the bulk-in one, so the halt of bulk out is
  // set and cleared before bulk in is touched.
  EXPECT_EQ(device->haltChanges(), (std::vector<HaltChange>{{0x02, true}, {0x02, false}, {0x81, true}, {0x81, false}}));
}

// A bulk-in read leaves its buffer as if it had been cleared first: the bytes
// the camera sent, then zeros, whatever the buffer held before.
struct BulkInReadCase {
  const char* name;
  std::vector<Bytes> sent;  // the camera's transfers after the host's write
  // The buffer's size, which is also the length asked for in the read.
  UInt32 room;
  Bytes expected;
};

TEST_F(ScriptedCameraTest, BulkInReadLeavesZeroWhereverTheCameraSentNothing) {
  // A short no-data time-out keeps the case where the camera sends nothing quick.
  constexpr UInt32 kNoDataTimeoutMs = 20;
  const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const Bytes full(128, 0x5C);
  const BulkInReadCase cases[] = {
      {"short transfer", {ten}, 128, ten + Bytes(118, 0)},
      {"whole buffer", {full}, 128, full},
      {"zero-length packet", {Bytes{}}, 128, Bytes(128, 0)},
      {"nothing sent: time-out", {}, 128, Bytes(128, 0)},
  };
  for (const BulkInReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    device->scriptReply(c.sent);
    UInt8 frame[4] = {};
    // The scripted device queues a case's transfers only when a frame arrives, so this write must
    // come before each read.
    ASSERT_EQ(WriteBulkPipe(intf, kBulkOutPipe, frame, sizeof frame, 0, 0), kIOReturnSuccess);
    // The 0xA5 fill would show through wherever the read failed to write zeros.
    Bytes buffer(c.room, 0xA5);
    UInt32 size = c.room;
    IOReturn result = ReadBulkPipe(intf, kBulkInPipe, buffer.data(), &size, kNoDataTimeoutMs, 0);
    // A zero-length packet still counts as success; only the case with no transfer at all times
    // out.
    EXPECT_EQ(result == kIOReturnSuccess, !c.sent.empty());
    EXPECT_EQ(buffer, c.expected);
    EXPECT_EQ(size, c.sent.empty() ? 0u : UInt32(c.sent.front().size()));
  }
}

// The host's notification procedure: records what it was handed.
struct Delivery {
  int calls = 0;
  NotificationParam_X last{};
  Bytes data;
};
// The procedure has no context of its own, so it records into this global, which SetUp resets
// before each test.
Delivery gDelivery;

void* recordNotification(void* param) {
  auto* notification = static_cast<NotificationParam_X*>(param);
  ++gDelivery.calls;
  gDelivery.last = *notification;
  auto* bytes = static_cast<UInt8*>(notification->eventData);
  gDelivery.data.assign(bytes, bytes + notification->eventDataSize);
  // A distinctive return value lets the tests see that QLUSBCallNotification passes the
  // procedure's answer back to its caller.
  return reinterpret_cast<void*>(std::intptr_t(0x4000D));
}

void* otherProcedure(void*) { return nullptr; }

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override { gDelivery = {}; }
  void TearDown() override {
    InitUSBCommunication();
    FreeUSBCommunication();
  }
};

TEST_F(NotificationTest, RegisteredProcedureGetsTheEventItsDataAndTheReferenceValue) {
  QLUSBSetNotifyCB(recordNotification, 0xC0FFEE);
  UInt8 data[] = {1, 2, 3};
  // The reference value 0xC0FFEE given at registration must come back as notifyContextH.
  EXPECT_EQ(QLUSBCallNotification(0x40001, data, sizeof data), 0x4000D);
  EXPECT_EQ(gDelivery.calls, 1);
  EXPECT_EQ(gDelivery.last.theEvent, 0x40001u);
  EXPECT_EQ(gDelivery.last.eventDataSize, 3u);
  EXPECT_EQ(gDelivery.last.notifyContextH, 0xC0FFEEu);
  EXPECT_EQ(gDelivery.data, Bytes(data, data + 3));
}

TEST_F(NotificationTest, NothingRegisteredDropsTheEventAndAnswersZero) {
  EXPECT_EQ(QLUSBCallNotification(0x40001, nullptr, 0), 0);
  EXPECT_EQ(gDelivery.calls, 0);
}

TEST_F(NotificationTest, UnregisteringAnotherProcedureKeepsTheRegistration) {
  QLUSBSetNotifyCB(recordNotification, 1);
  NBKIT_QLUSBSetUnregisterNotifyCB(otherProcedure, 1);
  EXPECT_EQ(QLUSBCallNotification(5, nullptr, 0), 0x4000D);
  EXPECT_EQ(gDelivery.calls, 1);

  // Only unregistering the registered procedure itself removes it; afterwards the call answers 0
  // and the count stays at 1.
  NBKIT_QLUSBSetUnregisterNotifyCB(recordNotification, 1);
  EXPECT_EQ(QLUSBCallNotification(5, nullptr, 0), 0);
  EXPECT_EQ(gDelivery.calls, 1);
}

TEST_F(NotificationTest, LaterRegistrationReplacesTheEarlierOne) {
  QLUSBSetNotifyCB(otherProcedure, 1);
  QLUSBSetNotifyCB(recordNotification, 2);
  QLUSBCallNotification(5, nullptr, 0);
  EXPECT_EQ(gDelivery.calls, 1);
  // Reference value 2 shows the later registration replaced the earlier one outright rather than
  // both being called.
  EXPECT_EQ(gDelivery.last.notifyContextH, 2u);
}

}  // namespace
}  // namespace camlink::test
