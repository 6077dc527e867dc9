// Control requests through an interface's pipe 0: data both ways, stalls,
// time-outs on the platform clock, aborts and unplugging.
#include "UsbTest.h"
#include "platform/Clock.h"

namespace platform::usb::test {
namespace {

// bmRequestType for a vendor request sent host to device: bit 7 is clear (OUT), bits 6..5 select
// the vendor type, and the recipient bits select the device.
constexpr UInt8 kVendorOut = 0x40;
// The same vendor request with bit 7 set, so the data stage flows from device to host.
constexpr UInt8 kVendorIn = 0xC0;
constexpr UInt8 kVendorRequest = 0x04;

class ControlRequestTest : public UsbTest {
 protected:
  // Each test starts with a device plugged in and an interface opened on it, so every control
  // request here goes through interface_ rather than the device object.
  void SetUp() override {
    UsbTest::SetUp();
    device_ = plug();
    interface_ = openInterface();
  }

  // Sends a vendor IN request on pipe 0 with wIndex 0, asking for `length` bytes into `buffer`
  // under the two given time-outs, and returns the call's result; `done`, when given, receives
  // wLenDone so callers can see how many bytes actually arrived.
  IOReturn requestIn(UInt8* buffer, UInt16 length, UInt32 noDataMs, UInt32 completionMs, UInt32* done = nullptr) {
    // Fields in IOUSBDevRequestTO order: type, request, wValue, wIndex, wLength, pData, wLenDone
    // (cleared to 0), no-data time-out, completion time-out.
    IOUSBDevRequestTO request{kVendorIn, kVendorRequest, 0x01, 0, length, buffer, 0, noDataMs, completionMs};
    IOReturn result = (*interface_)->ControlRequestTO(interface_, 0, &request);
    if (done) *done = request.wLenDone;
    return result;
  }

  std::shared_ptr<TestDevice> device_;
  IOUSBInterfaceInterface** interface_ = nullptr;
};

// The frame's first and last bytes are set to distinct values, so the device's copy shows the
// whole 80 bytes arrived and in order, not a truncated or shifted buffer.
TEST_F(ControlRequestTest, OutRequestDeliversItsDataStage) {
  UInt8 frame[80] = {};
  frame[0] = 16;
  frame[79] = 0xEE;
  IOUSBDevRequestTO request{kVendorOut, kVendorRequest, 0x10, 0, sizeof frame, frame, 0, 1000, 0};
  ASSERT_EQ((*interface_)->ControlRequestTO(interface_, 0, &request), kIOReturnSuccess);
  EXPECT_EQ(request.wLenDone, sizeof frame);
  EXPECT_EQ(device_->lastControlData(), std::vector<std::uint8_t>(std::begin(frame), std::end(frame)));
  // at(0) throws if the device recorded no setup packet, instead of reading past an empty list.
  const SetupPacket setup = device_->controlRequests().at(0);
  EXPECT_EQ(setup.bmRequestType, kVendorOut);
  EXPECT_EQ(setup.bRequest, kVendorRequest);
  EXPECT_EQ(setup.wValue, 0x10);
  EXPECT_EQ(setup.wLength, sizeof frame);
}

TEST_F(ControlRequestTest, InRequestTakesAtMostItsLength) {
  // Each case has the device offer `answered` bytes to a request for `asked`; `done` is the
  // expected wLenDone. For example, {100, 88, 88}: the device offers 100, the host takes only 88;
  // {20, 80, 20}: a short answer still succeeds with 20.
  struct Case {
    std::size_t answered;
    UInt16 asked;
    UInt32 done;
  };
  const Case cases[] = {{1, 1, 1}, {88, 88, 88}, {20, 80, 20}, {100, 88, 88}};
  for (const Case& c : cases) {
    // The handler is replaced on every pass and captures the current case by reference, which
    // stays valid for that pass.
    device_->onControl([&c](const SetupPacket&, std::span<const std::uint8_t>) {
      return Reply{Response::ack, 0, std::vector<std::uint8_t>(c.answered, 'A')};
    });
    // One byte more than asked, still zero, serves as a guard; any 'A' written past wLength would
    // show up in buffer[asked].
    std::vector<UInt8> buffer(c.asked + 1, 0);
    UInt32 done = 0;
    EXPECT_EQ(requestIn(buffer.data(), c.asked, 1000, 0, &done), kIOReturnSuccess);
    EXPECT_EQ(done, c.done) << c.answered << " answered, " << c.asked << " asked";
    EXPECT_EQ(buffer[c.asked], 0) << "nothing written past the length";
  }
}

TEST_F(ControlRequestTest, StalledRequestReportsPipeStalled) {
  // A stall in answer to the setup stage surfaces as kIOUSBPipeStalled rather than as a time-out.
  device_->onControl([](const SetupPacket&, std::span<const std::uint8_t>) { return Reply{Response::stall, 0, {}}; });
  UInt8 code = 0;
  EXPECT_EQ(requestIn(&code, 1, 1000, 0), kIOUSBPipeStalled);
}

// The wrong pipe and the null request are checked while the interface is still open, so their own
// error codes appear; closing comes last, and after it even a well-formed request on pipe 0 gets
// kIOReturnNotOpen.
TEST_F(ControlRequestTest, NeedsAnOpenInterfaceAndPipeZero) {
  UInt8 code = 0;
  IOUSBDevRequest request{kVendorIn, kVendorRequest, 0, 0, 1, &code, 0};
  EXPECT_EQ((*interface_)->ControlRequest(interface_, kBulkPipe, &request), kIOUSBUnknownPipeErr);
  EXPECT_EQ((*interface_)->ControlRequest(interface_, 0, nullptr), kIOReturnBadArgument);
  ASSERT_EQ((*interface_)->USBInterfaceClose(interface_), kIOReturnSuccess);
  EXPECT_EQ((*interface_)->ControlRequest(interface_, 0, &request), kIOReturnNotOpen);
}

// The device answers `delay` after the request, or never; the test thread
// moves manual time by `advance` once the request is waiting.
TEST_F(ControlRequestTest, AnswerMustComeWithinTheTimeOut) {
  // The first case succeeds because the answer comes at 50 ms, before the 100 ms no-data limit; in
  // the second, the clock moves only 40 ms, reaching the 40 ms limit while the 50 ms answer is
  // still pending, so the request times out; the third shows the completion time-out alone is
  // enough.
  struct Case {
    const char* what;
    Response response;
    std::uint64_t delayMs;
    UInt32 noDataMs;
    UInt32 completionMs;
    std::uint64_t advanceMs;
    IOReturn expected;
  };
  const Case cases[] = {
      {"late answer within the time-out", Response::ack, 50, 100, 0, 50, kIOReturnSuccess},
      {"answer after the no-data time-out", Response::ack, 50, 40, 0, 40, kIOUSBTransactionTimeout},
      {"answer after the completion time-out", Response::ack, 50, 0, 30, 30, kIOUSBTransactionTimeout},
      {"no answer", Response::noAnswer, 0, 100, 0, 100, kIOUSBTransactionTimeout},
  };
  // With manual time the clock moves only when the test advances it, so a time-out cannot expire
  // while the request is merely slow to block.
  clock::useManualTime();
  for (const Case& c : cases) {
    device_->onControl([&c](const SetupPacket&, std::span<const std::uint8_t>) {
      // The delay is converted to nanoseconds for the reply; the single byte 'C' fits the one-byte
      // buffer.
      return Reply{c.response, c.delayMs * clock::kNanosecondsPerMillisecond, {'C'}};
    });
    UInt8 code = 0;
    // `later` lives until the end of the pass, so each case's clock move belongs to that case's
    // request alone.
    WhenBlocked later([&c] { clock::advanceMilliseconds(c.advanceMs); });
    EXPECT_EQ(requestIn(&code, 1, c.noDataMs, c.completionMs), c.expected) << c.what;
  }
}

// ControlRequest has no time-out fields. Advancing manual time by exactly
// kUSBDefaultControlNoDataTimeoutMS ends the request with a time-out, and the elapsed time must
// equal that constant, so the default limit is neither shorter nor waited past.
TEST_F(ControlRequestTest, RequestWithoutTimeOutGivesUpAfterFiveSeconds) {
  clock::useManualTime();
  device_->onControl([](const SetupPacket&, std::span<const std::uint8_t>) {
    return Reply{Response::noAnswer, 0, {}};
  });
  UInt8 code = 0;
  IOUSBDevRequest request{kVendorIn, kVendorRequest, 0, 0, 1, &code, 0};
  clock::Nanoseconds start = clock::now();
  WhenBlocked later([] { clock::advanceMilliseconds(kUSBDefaultControlNoDataTimeoutMS); });
  EXPECT_EQ((*interface_)->ControlRequest(interface_, 0, &request), kIOUSBTransactionTimeout);
  EXPECT_EQ(clock::now() - start, kUSBDefaultControlNoDataTimeoutMS * clock::kNanosecondsPerMillisecond);
}

// With both time-outs zero and a device that never answers, the request only ends because
// AbortPipe on pipe 0, called from the other thread, wakes it with kIOReturnAborted.
TEST_F(ControlRequestTest, AbortPipeZeroWakesAWaitingRequest) {
  device_->onControl([](const SetupPacket&, std::span<const std::uint8_t>) {
    return Reply{Response::noAnswer, 0, {}};
  });
  UInt8 code = 0;
  WhenBlocked later([this] { EXPECT_EQ((*interface_)->AbortPipe(interface_, 0), kIOReturnSuccess); });
  EXPECT_EQ(requestIn(&code, 1, 0, 0), kIOReturnAborted);
}

// Unplugging wakes the waiting request with kIOReturnNotResponding; once the device is gone, a new
// request on the same interface gets kIOReturnNoDevice instead.
TEST_F(ControlRequestTest, UnplugWakesAWaitingRequest) {
  device_->onControl([](const SetupPacket&, std::span<const std::uint8_t>) {
    return Reply{Response::noAnswer, 0, {}};
  });
  UInt8 code = 0;
  {
    WhenBlocked later([this] { VirtualBus::instance().unplug(*device_); });
    EXPECT_EQ(requestIn(&code, 1, 0, 0), kIOReturnNotResponding);
  }
  EXPECT_EQ(requestIn(&code, 1, 0, 0), kIOReturnNoDevice);
}

}  // namespace
}  // namespace platform::usb::test
