// The USB transport: opening by vendor and product, pipes, class requests,
// the interrupt read's arguments, time-outs and the status mapping.
#include <gtest/gtest.h>

#include "PTPEngineFixture.h"
#include "usb/CompactTransport.h"

namespace camlink::ptptest {
namespace {

// After opening, the shared gUSBInfo holds the interface, the device, separate bulk in and out
// pipes and an interrupt pipe of 8-byte packets; closing must reset all of these, the master port
// included, so nothing of this link outlives it.
TEST_F(PTPEngineTest, OpenFindsThePipesAndCloseReleasesEverything) {
  open(512);
  EXPECT_EQ(gUSBInfo.deviceValidFlag, 1u);
  EXPECT_NE(gUSBInfo.intf, nullptr);
  EXPECT_NE(gUSBInfo.dev, nullptr);
  EXPECT_NE(gUSBInfo.bulkPipeIn, gUSBInfo.bulkPipeOut);
  EXPECT_NE(gUSBInfo.interruptPipe, 0);
  EXPECT_EQ(gUSBInfo.interruptMaxPacketSize, 8u);
  ASSERT_NO_FATAL_FAILURE(closeLink());
  EXPECT_EQ(gUSBInfo.intf, nullptr);
  EXPECT_EQ(gUSBInfo.dev, nullptr);
  EXPECT_EQ(gUSBInfo.deviceValidFlag, 0u);
  EXPECT_EQ(gUSBInfo.masterPort, 0u);
}

// The scripted camera is on the bus, but a model ID one past its product is answered with -2 and
// leaves no interface in the info; a null info is refused with -1.
TEST_F(PTPEngineTest, ACameraOfAnotherProductIsNotOpened) {
  device_ = std::make_shared<ScriptedPTPDevice>();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(device_), 0u);
  PTPInfo info{};
  info.modelID = kScriptedProductID + 1;
  EXPECT_EQ(PTP_OpenCamera(&info), -2);
  EXPECT_EQ(info.intf, nullptr);
  EXPECT_EQ(PTP_OpenCamera(nullptr), -1);
}

TEST_F(PTPEngineTest, ClassRequestsCarryTheirCodesAndData) {
  open();
  EXPECT_EQ(DeviceResetReq(&gUSBInfo), kIOReturnSuccess);
  EXPECT_EQ(CancelReq(&gUSBInfo, 0x01020304), kIOReturnSuccess);
  std::vector<platform::usb::SetupPacket> requests = device().controlRequests();
  ASSERT_EQ(requests.size(), 2u);
  // 0x21 is a host-to-device class request to the interface; the reset carries no data, the cancel
  // six bytes.
  EXPECT_EQ(requests[0].bmRequestType, 0x21);
  EXPECT_EQ(requests[0].bRequest, 0x66);
  EXPECT_EQ(requests[0].wLength, 0);
  EXPECT_EQ(requests[1].bRequest, 0x64);
  EXPECT_EQ(requests[1].wLength, 6);
  EXPECT_EQ(DeviceResetReq(nullptr), kIOReturnBadArgument);
}

TEST_F(PTPEngineTest, InterruptReadRefusesBuffersSmallerThanItsEightBytes) {
  open();
  UInt8 buffer[64];
  auto callback = [](void*, IOReturn, void*) {};
  // Lengths 4 and 7 fall short of eight bytes; once the link is closed, a 64-byte buffer passes
  // the argument checks and fails only for want of an interface.
  EXPECT_EQ(ReadInterruptPTP_X(buffer, 4, callback), kIOReturnBadArgument);
  EXPECT_EQ(ReadInterruptPTP_X(buffer, 7, callback), kIOReturnBadArgument);
  EXPECT_EQ(ReadInterruptPTP_X(nullptr, 64, callback), kIOReturnBadArgument);
  ASSERT_NO_FATAL_FAILURE(closeLink());
  EXPECT_EQ(ReadInterruptPTP_X(buffer, 64, callback), kPTPNoInterface);
}

TEST_F(PTPEngineTest, TransfersWithoutAnInterfaceFailAndReadsReportNothing) {
  USBInfoBlock_X none{};
  UInt8 buffer[16] = {1, 2, 3};
  SInt32 size = sizeof buffer;
  // A zeroed block has no interface: the read reports size 0, so the caller takes none of the
  // bytes already in the buffer.
  EXPECT_EQ(ReadBulkInPTP_X(&none, buffer, &size), kPTPNoInterface);
  EXPECT_EQ(size, 0);
  size = sizeof buffer;
  EXPECT_EQ(WriteBulkOutPTP_X(&none, buffer, &size), kPTPNoInterface);
  EXPECT_EQ(ReadBulkInPTP_X(nullptr, buffer, &size), kIOReturnBadArgument);
  // Clearing a stall with no interface still succeeds; only a null block is refused.
  EXPECT_EQ(ClearEndpointStall(&none, 1), kIOReturnSuccess);
  EXPECT_EQ(ClearEndpointStall(nullptr, 1), kIOReturnBadArgument);
}

TEST(PTPTransportTimeTest, BulkTimeOutsFollowTheLibrarysTicksInWholeSeconds) {
  // 3720 ticks give 62 seconds, so sixty ticks make a second; 90 ticks are 1.5 s, cut to 1000 ms,
  // and 59 come to 0.
  EXPECT_EQ(PTPNoDataTimeoutMs(3720), 62000u);
  EXPECT_EQ(PTPCompletionTimeoutMs(3720), 122000u);
  EXPECT_EQ(PTPNoDataTimeoutMs(90), 1000u);
  EXPECT_EQ(PTPNoDataTimeoutMs(59), 0u);
}

TEST(PTPTransportStatusTest, MapsTransportResultsToExchangeStatuses) {
  struct Case {
    IOReturn in;
    SInt16 out;
  } cases[] = {{kIOReturnSuccess, 0},
               {kIOReturnBadArgument, -1},
               {kIOUSBPipeStalled, -4},
               {kIOUSBTransactionTimeout, -5},
               {-1, -2},
               {kIOReturnNotResponding, -2}};
  // A raw -1 and a not-responding result both fall to -2.
  for (const Case& c : cases) EXPECT_EQ(PTPErrorCode_X(c.in), c.out) << std::hex << c.in;
}

}  // namespace
}  // namespace camlink::ptptest
