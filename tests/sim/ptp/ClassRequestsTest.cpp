// The still-image class requests and clearing endpoint halts.
#include "PtpFixture.h"
#include "platform/usb/StandardRequestCodes.h"

namespace sim::ptp::testing {
namespace {

// Drives the still-image class control requests against a camera with a card: Get Device Status
// (0x67), Cancel (0x64), Device Reset (0x66) and an unsupported one (0x65), plus
// CLEAR_FEATURE(ENDPOINT_HALT). The deviceStatus and clearHalt helpers wrap the two requests that
// tests repeat, and bulk transactions check that the session is still usable afterwards.
class ClassRequestsTest : public CardTest {
 protected:
  Bytes deviceStatus() {
    Bytes data(16);
    platform::usb::SetupPacket setup{0xA1, 0x67, 0, 0, 16};
    EXPECT_EQ(control(setup, data).status, TransferStatus::ok);
    return data;
  }
  TransferResult clearHalt(std::uint8_t endpoint) {
    Bytes none;
    platform::usb::SetupPacket setup{platform::usb::kRecipientEndpoint, platform::usb::kClearFeatureRequest,
                                     platform::usb::kEndpointHaltFeature, endpoint, 0};
    return control(setup, none);
  }
};

TEST_F(ClassRequestsTest, DeviceStatusIsOkWithNoEndpointHalted) {
  Bytes status = deviceStatus();
  // With nothing halted, the status is 4 bytes long and carries code 0x2001 (OK).
  EXPECT_EQ(get16(status, 0), 4);
  EXPECT_EQ(get16(status, 2), 0x2001);
}

TEST_F(ClassRequestsTest, AStalledDataPhaseShowsInTheStatusUntilTheHostClearsTheHalt) {
  ContainerFault fault = ContainerFault::onData(0x1009);
  fault.stall = true;
  camera().addFault(fault);
  ASSERT_EQ(write(commandContainer(0x1009, 7, {handles[2]})).status, TransferStatus::ok);
  TransferStatus status = TransferStatus::ok;
  EXPECT_FALSE(read(64, kOneSecond, &status));
  EXPECT_EQ(status, TransferStatus::stalled);
  Bytes halted = deviceStatus();
  // A halted endpoint grows the status to 8 bytes, the extra word naming the endpoint (0x81).
  EXPECT_EQ(get16(halted, 0), 8);
  EXPECT_EQ(get32(halted, 4), 0x81u);
  EXPECT_EQ(clearHalt(0x81).status, TransferStatus::ok);
  EXPECT_EQ(get16(deviceStatus(), 0), 4);
  EXPECT_EQ(transact(0x9003).code(), 0x2001);
}

TEST_F(ClassRequestsTest, CancelDropsTheAnswerUnderWayAndIsReportedOnce) {
  ASSERT_EQ(write(commandContainer(0x1009, 7, {handles[3]})).status, TransferStatus::ok);
  Bytes cancel;
  put16(cancel, 0x4001);
  put32(cancel, 7);
  ASSERT_EQ(control({0x21, 0x64, 0, 0, 6}, cancel).status, TransferStatus::ok);
  EXPECT_FALSE(read(64, {50, 0}));
  // The first status after a cancel reports 0x201F and the second reports 0x2001 again, so the
  // cancellation is reported only once.
  EXPECT_EQ(get16(deviceStatus(), 2), 0x201F);
  EXPECT_EQ(get16(deviceStatus(), 2), 0x2001);
  EXPECT_EQ(transact(0x9003).code(), 0x2001);
  Bytes wrongCode;
  put16(wrongCode, 0x4002);
  put32(wrongCode, 7);
  // A cancel whose code isn't 0x4001 is stalled.
  EXPECT_EQ(control({0x21, 0x64, 0, 0, 6}, wrongCode).status, TransferStatus::stalled);
}

TEST_F(ClassRequestsTest, DeviceResetEndsTheSessionAndForgetsAnUnfinishedDataPhase) {
  ASSERT_EQ(write(commandContainer(0x9006, 8, {})).status, TransferStatus::ok);
  Bytes none;
  ASSERT_EQ(control({0x21, 0x66, 0, 0, 0}, none).status, TransferStatus::ok);
  EXPECT_FALSE(camera().sessionOpen());
  // After the reset, an operation that needs a session is answered 0x2003 instead of OK.
  EXPECT_EQ(transact(0x1004).code(), 0x2003);
}

TEST_F(ClassRequestsTest, OtherClassRequestsStall) {
  Bytes data(8);
  EXPECT_EQ(control({0xA1, 0x65, 0, 0, 8}, data).status, TransferStatus::stalled);
}

}  // namespace
}  // namespace sim::ptp::testing
