// Blocking transfers on bulk pipes: short and partial reads, time-outs on the
// platform clock, aborts, unplugging, stalls and task termination.
#include <numeric>

#include "Multiprocessing.h"
#include "UsbTest.h"
#include "platform/Clock.h"
#include "platform/mp/MPTesting.h"
#include "platform/usb/StandardRequestCodes.h"

namespace platform::usb::test {
namespace {

// bmRequestType for a standard request addressed to an endpoint, host to device, as used by
// SET_FEATURE and CLEAR_FEATURE on the halt feature.
constexpr UInt8 kRequestTypeEndpoint = kRequestTypeStandard | kRecipientEndpoint;
// The same type with the IN direction bit set, as GET_STATUS needs to return its two status bytes.
constexpr UInt8 kRequestTypeEndpointIn = kRequestDirectionIn | kRequestTypeEndpoint;

// Returns `count` consecutive byte values starting at `first`, wrapping modulo 256; bytes(3, 254)
// is {254, 255, 0}.
std::vector<std::uint8_t> bytes(std::size_t count, std::uint8_t first = 0) {
  std::vector<std::uint8_t> data(count);
  std::iota(data.begin(), data.end(), first);
  return data;
}

class PipeTransferTest : public UsbTest {
 protected:
  void SetUp() override {
    UsbTest::SetUp();
    device_ = plug();
    interface_ = openInterface();
  }

  // Reads up to `room` bytes from the bulk IN pipe; `data` receives them.
  IOReturn read(UInt32 room, std::vector<std::uint8_t>& data, UInt32 noDataMs = 0, UInt32 completionMs = 0) {
    // The buffer starts at `room` zeros, and size passes the room in. The pipe sets size to the
    // bytes it got, so the resize trims data to that count; for example, room 128 and a 100-byte
    // transfer leave 100 bytes.
    data.assign(room, 0);
    UInt32 size = room;
    IOReturn result = (*interface_)->ReadPipeTO(interface_, kBulkPipe, data.data(), &size, noDataMs, completionMs);
    data.resize(size);
    return result;
  }

  IOReturn haltRequest(UInt8 request, UInt8 endpoint) {
    // SET_FEATURE or CLEAR_FEATURE with the endpoint-halt selector, the endpoint address in wIndex
    // and no data stage, sent on pipe 0.
    IOUSBDevRequest halt{kRequestTypeEndpoint, request, kEndpointHaltFeature, endpoint, 0, nullptr, 0};
    return (*interface_)->ControlRequest(interface_, 0, &halt);
  }

  std::shared_ptr<TestDevice> device_;
  IOUSBInterfaceInterface** interface_ = nullptr;
};

TEST_F(PipeTransferTest, ReadTakesWhatFitsOfTheNextTransfer) {
  // Each case queues transfers holding consecutive byte values, then a one-byte marker. The
  // expected reads must come first, and the marker must be read next, proving nothing was left or
  // lost in between.
  struct Case {
    const char* what;
    std::vector<std::size_t> queued;  // transfers the device queues
    UInt32 room;
    std::vector<std::size_t> reads;  // what each read gets until the marker
    IOReturn firstResult;
  };
  const Case cases[] = {
      {"short transfer", {100}, 128, {100}, kIOReturnSuccess},
      {"exact transfer", {128}, 128, {128}, kIOReturnSuccess},
      {"longer transfer keeps its rest", {200}, 128, {128, 72}, kIOReturnSuccess},
      {"transfers keep their bounds", {10, 20}, 128, {10, 20}, kIOReturnSuccess},
      {"zero-length packet", {0}, 64, {0}, kIOReturnSuccess},
      {"overrun of a partial packet loses the rest", {100}, 50, {50}, kIOReturnOverrun},
  };
  constexpr std::uint8_t kMarker = 0xAA;
  for (const Case& c : cases) {
    std::uint8_t first = 0;
    for (std::size_t size : c.queued) {
      ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(size, first)));
      // `first` carries on across transfers, so for {10, 20} the second transfer starts at 10 and
      // every byte stays traceable.
      first = std::uint8_t(first + size);
    }
    ASSERT_TRUE(device_->queueIn(kBulkIn, {kMarker}));
    std::uint8_t expectedFirst = 0;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      std::vector<std::uint8_t> data;
      EXPECT_EQ(read(c.room, data), i == 0 ? c.firstResult : kIOReturnSuccess) << c.what;
      EXPECT_EQ(data, bytes(c.reads[i], expectedFirst)) << c.what << ", read " << i;
      // Mirrors the queued numbering, so each read's expected bytes continue from where the
      // previous read stopped.
      expectedFirst = std::uint8_t(expectedFirst + c.reads[i]);
    }
    std::vector<std::uint8_t> marker;
    EXPECT_EQ(read(c.room, marker), kIOReturnSuccess);
    EXPECT_EQ(marker, std::vector<std::uint8_t>{kMarker}) << c.what << ": nothing left before the marker";
  }
}

// A read waiting for data: the test thread moves manual time by `advance`
// and then, when `dataAfter`, the device queues data.
TEST_F(PipeTransferTest, ReadWaitsForDataUntilItsTimeOut) {
  struct Case {
    const char* what;
    UInt32 noDataMs;
    UInt32 completionMs;
    std::uint64_t advanceMs;
    bool dataAfter;
    IOReturn expected;
  };
  // "earlier of the two" has a 300 ms no-data limit and a 200 ms completion limit; advancing 200
  // ms already ends the read. In the first case, 99 ms stays under the 100 ms limit, so the 8
  // bytes queued afterwards are read.
  const Case cases[] = {
      {"data just before the time-out", 100, 0, 99, true, kIOReturnSuccess},
      {"no-data time-out", 100, 0, 100, false, kIOUSBTransactionTimeout},
      {"completion time-out alone", 0, 100, 100, false, kIOUSBTransactionTimeout},
      {"earlier of the two", 300, 200, 200, false, kIOUSBTransactionTimeout},
  };
  clock::useManualTime();
  for (const Case& c : cases) {
    // Captures the case and the fixture by reference; the lambda moves the clock first and only
    // then queues data.
    WhenBlocked later([&] {
      clock::advanceMilliseconds(c.advanceMs);
      if (c.dataAfter) device_->queueIn(kBulkIn, bytes(8));
    });
    std::vector<std::uint8_t> data;
    EXPECT_EQ(read(64, data, c.noDataMs, c.completionMs), c.expected) << c.what;
    // A timed-out read reports size 0, so read() leaves data empty.
    EXPECT_EQ(data.size(), c.dataAfter ? 8u : 0u) << c.what;
  }
}

// The data is due 50 ms after queueing. A read with a 49 ms limit, with the clock moved 49 ms,
// times out before the data is due; the next 1 ms makes the total 50, so a second read gets it.
TEST_F(PipeTransferTest, DelayedDataArrivesWhenItsTimeComes) {
  clock::useManualTime();
  constexpr std::uint64_t kDelayMs = 50;
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(4), kDelayMs * clock::kNanosecondsPerMillisecond));
  {
    WhenBlocked later([] { clock::advanceMilliseconds(kDelayMs - 1); });
    std::vector<std::uint8_t> data;
    EXPECT_EQ(read(64, data, kDelayMs - 1), kIOUSBTransactionTimeout);
  }
  WhenBlocked later([] { clock::advanceMilliseconds(1); });
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data, 100), kIOReturnSuccess);
  EXPECT_EQ(data, bytes(4));
}

TEST_F(PipeTransferTest, WriteDeliversTheBufferToTheDevice) {
  std::vector<std::uint8_t> frame = bytes(200);
  ASSERT_EQ((*interface_)->WritePipeTO(interface_, kBulkOutPipe, frame.data(), UInt32(frame.size()), 1000, 0),
            kIOReturnSuccess);
  // WritePipe sends only the first 3 bytes of the same buffer; the device keeps each write as a
  // separate entry with its endpoint address, and bytes(3) matches since the frame starts 0, 1, 2.
  ASSERT_EQ((*interface_)->WritePipe(interface_, kBulkOutPipe, frame.data(), 3), kIOReturnSuccess);
  auto received = device_->outData();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].first, kBulkOut);
  EXPECT_EQ(received[0].second, frame);
  EXPECT_EQ(received[1].second, bytes(3));
}

TEST_F(PipeTransferTest, WriteTimesOutWhenTheDeviceDoesNotAcknowledge) {
  clock::useManualTime();
  device_->answerOut(Reply{Response::noAnswer, 0, {}});
  std::vector<std::uint8_t> frame = bytes(64);
  // Moving the clock the full 1000 ms no-data limit ends a write the device never acknowledges.
  WhenBlocked later([] { clock::advanceMilliseconds(1000); });
  EXPECT_EQ((*interface_)->WritePipeTO(interface_, kBulkOutPipe, frame.data(), 64, 1000, 0), kIOUSBTransactionTimeout);
}

TEST_F(PipeTransferTest, TransfersCheckPipeDirectionAndArguments) {
  std::vector<std::uint8_t> buffer(64);
  UInt32 size = 64;
  // Reading from the OUT pipe fails and sets size to 0, which is why size is set back to 64 before
  // each later read.
  EXPECT_EQ((*interface_)->ReadPipe(interface_, kBulkOutPipe, buffer.data(), &size), kIOReturnBadArgument);
  EXPECT_EQ(size, 0u);
  // Writing to the IN pipe is refused the same way.
  EXPECT_EQ((*interface_)->WritePipe(interface_, kBulkPipe, buffer.data(), 64), kIOReturnBadArgument);
  size = 64;
  // Pipe 4 is past the interface's three endpoints, and pipe 0, the control pipe, cannot be read
  // with ReadPipe either.
  EXPECT_EQ((*interface_)->ReadPipe(interface_, 4, buffer.data(), &size), kIOUSBUnknownPipeErr);
  size = 64;
  EXPECT_EQ((*interface_)->ReadPipe(interface_, 0, buffer.data(), &size), kIOUSBUnknownPipeErr);
  size = 64;
  EXPECT_EQ((*interface_)->ReadPipe(interface_, kBulkPipe, nullptr, &size), kIOReturnBadArgument);
  EXPECT_EQ((*interface_)->ReadPipe(interface_, kBulkPipe, buffer.data(), nullptr), kIOReturnBadArgument);
  // After the close, even a valid read on the bulk pipe gets kIOReturnNotOpen.
  ASSERT_EQ((*interface_)->USBInterfaceClose(interface_), kIOReturnSuccess);
  size = 64;
  EXPECT_EQ((*interface_)->ReadPipe(interface_, kBulkPipe, buffer.data(), &size), kIOReturnNotOpen);
}

TEST_F(PipeTransferTest, PipePropertiesFollowTheEndpoints) {
  struct Case {
    UInt8 pipe;
    UInt8 direction;
    UInt8 number;
    UInt8 type;
    UInt16 packet;
    UInt8 interval;
  };
  // Bulk pipes report interval 0; only the interrupt pipe carries an interval.
  const Case cases[] = {
      {kBulkPipe, kUSBIn, 1, kUSBBulk, kBulkPacketBytes, 0},
      {kBulkOutPipe, kUSBOut, 2, kUSBBulk, kBulkPacketBytes, 0},
      {kInterruptPipe, kUSBIn, 3, kUSBInterrupt, kInterruptPacketBytes, kInterruptIntervalMs},
  };
  UInt8 count = 0;
  ASSERT_EQ((*interface_)->GetNumEndpoints(interface_, &count), kIOReturnSuccess);
  EXPECT_EQ(count, 3);
  for (const Case& c : cases) {
    UInt8 direction = 0, number = 0, type = 0, interval = 0;
    UInt16 packet = 0;
    ASSERT_EQ((*interface_)->GetPipeProperties(interface_, c.pipe, &direction, &number, &type, &packet, &interval),
              kIOReturnSuccess);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(packet, c.packet);
    EXPECT_EQ(interval, c.interval);
    // ResetPipe succeeds on each of the three pipes.
    EXPECT_EQ((*interface_)->ResetPipe(interface_, c.pipe), kIOReturnSuccess);
  }
}

TEST_F(PipeTransferTest, AbortPipeWakesBlockedRead) {
  // With no data queued, the read only ends through the abort, and it reports zero bytes.
  WhenBlocked later([this] { EXPECT_EQ((*interface_)->AbortPipe(interface_, kBulkPipe), kIOReturnSuccess); });
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOReturnAborted);
  EXPECT_TRUE(data.empty());
}

// An abort with no read pending is not remembered, so the read that follows succeeds normally.
TEST_F(PipeTransferTest, AbortBeforeAReadLeavesTheReadAlone) {
  ASSERT_EQ((*interface_)->AbortPipe(interface_, kBulkPipe), kIOReturnSuccess);
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(4)));
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOReturnSuccess);
}

TEST_F(PipeTransferTest, DeviceHearsOfEachReadAndEachAbort) {
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(4)));
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(128, data), kIOReturnSuccess);
  EXPECT_EQ((*interface_)->AbortPipe(interface_, kBulkPipe), kIOReturnSuccess);
  EXPECT_EQ((*interface_)->AbortPipe(interface_, 0), kIOReturnSuccess);
  using Read = std::pair<std::uint8_t, std::size_t>;
  // The device records each read with its requested room (128 here) and each abort by endpoint
  // address, with pipe 0 appearing as endpoint 0.
  EXPECT_EQ(device_->readsStarted(), (std::vector<Read>{{kBulkIn, 128}}));
  EXPECT_EQ(device_->abortedEndpoints(), (std::vector<std::uint8_t>{kBulkIn, 0}));
}

TEST_F(PipeTransferTest, AbortWhileTheDeviceHearsOfAReadEndsThatRead) {
  // The abort is issued from the device's read-start hook, after the read has begun but possibly
  // before it waits.
  device_->onReadStarted([this] { (*interface_)->AbortPipe(interface_, kBulkPipe); });
  std::vector<std::uint8_t> data;
  // A read that missed the abort would wait out its time-out instead.
  EXPECT_EQ(read(64, data, 5000), kIOReturnAborted);
}

TEST_F(PipeTransferTest, CloseWakesBlockedRead) {
  // Closing the interface from another thread ends the blocked read with kIOReturnAborted.
  WhenBlocked later([this] { EXPECT_EQ((*interface_)->USBInterfaceClose(interface_), kIOReturnSuccess); });
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOReturnAborted);
}

TEST_F(PipeTransferTest, UnplugDuringReadAnswersNotRespondingThenNoDevice) {
  {
    WhenBlocked later([this] { device_->unplugSelf(); });
    std::vector<std::uint8_t> data;
    // A read in progress when the device unplugs gets kIOReturnNotResponding; after that, reads
    // get kIOReturnNoDevice, and the unplugged device refuses queued data.
    EXPECT_EQ(read(64, data), kIOReturnNotResponding);
  }
  EXPECT_FALSE(device_->isPlugged());
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOReturnNoDevice);
  EXPECT_FALSE(device_->queueIn(kBulkIn, bytes(1)));
}

// Transfers look their device up by its appearance on the bus: the thread's
// last look-up must not outlive an unplug and a new plug.
TEST_F(PipeTransferTest, DevicePluggedAgainIsReachedOnlyThroughItsNewInterface) {
  // The same TestDevice is unplugged and plugged again with data queued, but the old interface
  // still gets kIOReturnNoDevice; only an interface opened after the replug reaches it.
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(4)));
  ASSERT_EQ(read(64, data), kIOReturnSuccess);
  ASSERT_TRUE(VirtualBus::instance().unplug(*device_));
  ASSERT_NE(VirtualBus::instance().plug(device_), 0u);
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(4)));
  EXPECT_EQ(read(64, data), kIOReturnNoDevice);

  interface_ = openInterface();
  ASSERT_NE(interface_, nullptr);
  EXPECT_EQ(read(64, data), kIOReturnSuccess);
  EXPECT_EQ(data, bytes(4));
}

// A halt set on the device side stalls reads. ClearPipeStall resets only the host's pipe status,
// so the next read still stalls; ClearPipeStallBothEnds also clears the device. Only that clear
// shows in haltChanges, not the device's own halt.
TEST_F(PipeTransferTest, DeviceHaltStallsReadsUntilClearedOnBothEnds) {
  device_->haltEndpoint(kBulkIn);
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(4)));
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOUSBPipeStalled);
  EXPECT_EQ((*interface_)->GetPipeStatus(interface_, kBulkPipe), kIOUSBPipeStalled);
  EXPECT_EQ((*interface_)->ClearPipeStall(interface_, kBulkPipe), kIOReturnSuccess);
  EXPECT_EQ((*interface_)->GetPipeStatus(interface_, kBulkPipe), kIOReturnSuccess);
  EXPECT_EQ(read(64, data), kIOUSBPipeStalled) << "the host side alone leaves the device halted";
  EXPECT_EQ((*interface_)->ClearPipeStallBothEnds(interface_, kBulkPipe), kIOReturnSuccess);
  EXPECT_EQ(read(64, data), kIOReturnSuccess);
  EXPECT_EQ(data, bytes(4));
  EXPECT_EQ(device_->haltChanges(), (std::vector<std::pair<std::uint8_t, bool>>{{kBulkIn, false}}));
}

TEST_F(PipeTransferTest, HaltStallsAReadThatIsAlreadyWaiting) {
  // A halt that comes while a read is already waiting ends that read with a stall.
  WhenBlocked later([this] { device_->haltEndpoint(kBulkIn); });
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOUSBPipeStalled);
}

TEST_F(PipeTransferTest, HostSetsAndClearsTheEndpointHaltWithStandardRequests) {
  ASSERT_EQ(haltRequest(kSetFeatureRequest, kBulkIn), kIOReturnSuccess);
  UInt8 status[2] = {};
  // GET_STATUS takes the endpoint address in wIndex; bit 0 of the first status byte is the halt
  // flag.
  IOUSBDevRequest getStatus{kRequestTypeEndpointIn, kGetStatusRequest, 0, kBulkIn, 2, status, 0};
  ASSERT_EQ((*interface_)->ControlRequest(interface_, 0, &getStatus), kIOReturnSuccess);
  EXPECT_EQ(status[0], 1);
  std::vector<std::uint8_t> data;
  EXPECT_EQ(read(64, data), kIOUSBPipeStalled);
  ASSERT_EQ(haltRequest(kClearFeatureRequest, kBulkIn), kIOReturnSuccess);
  ASSERT_TRUE(device_->queueIn(kBulkIn, bytes(2)));
  EXPECT_EQ(read(64, data), kIOReturnSuccess);
  // 0x85 is not one of the device's endpoints, so the device stalls the request and haltChanges
  // gains no entry.
  EXPECT_EQ(haltRequest(kSetFeatureRequest, 0x85), kIOUSBPipeStalled) << "no such endpoint";
  EXPECT_EQ(device_->haltChanges(), (std::vector<std::pair<std::uint8_t, bool>>{{kBulkIn, true}, {kBulkIn, false}}));
}

TEST_F(PipeTransferTest, DeviceStallOnWriteHaltsTheEndpoint) {
  // A stalled write halts the endpoint, so the next write stalls too even though the device would
  // now accept it, and only the first write's data was recorded.
  device_->answerOut(Reply{Response::stall, 0, {}});
  std::vector<std::uint8_t> frame = bytes(8);
  EXPECT_EQ((*interface_)->WritePipe(interface_, kBulkOutPipe, frame.data(), 8), kIOUSBPipeStalled);
  device_->answerOut(Reply{});
  EXPECT_EQ((*interface_)->WritePipe(interface_, kBulkOutPipe, frame.data(), 8), kIOUSBPipeStalled);
  EXPECT_EQ(device_->outData().size(), 1u) << "a halted endpoint takes no data";
  ASSERT_EQ((*interface_)->ClearPipeStallBothEnds(interface_, kBulkOutPipe), kIOReturnSuccess);
  EXPECT_EQ((*interface_)->WritePipe(interface_, kBulkOutPipe, frame.data(), 8), kIOReturnSuccess);
}

// Shared between the test and the reading task: the task writes result when its read returns.
struct ReadingTask {
  IOUSBInterfaceInterface** interface;
  IOReturn result = kIOReturnSuccess;
};

// Task entry point: one read on the bulk pipe, which blocks because the test queues no data.
OSStatus readUntilDone(void* parameter) {
  auto* task = static_cast<ReadingTask*>(parameter);
  std::uint8_t buffer[64];
  UInt32 size = sizeof buffer;
  task->result = (*task->interface)->ReadPipe(task->interface, kBulkPipe, buffer, &size);
  return noErr;
}

TEST_F(PipeTransferTest, TerminatingATaskEndsItsBlockedRead) {
  ReadingTask reading{interface_};
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(&readUntilDone, &reading, 0, nullptr, nullptr, nullptr, 0, &task), noErr);
  // Terminating only after one wait is blocked ensures the termination lands on a read that is
  // already waiting.
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the read to block";
  ASSERT_EQ(MPTerminateTask(task, noErr), noErr);
  EXPECT_EQ(reading.result, kIOReturnAborted);
}

}  // namespace
}  // namespace platform::usb::test
