// Asynchronous transfers: completions on the run loop of the interface's event
// source, re-arming from a completion, and what ends a pending transfer.
#include <atomic>
#include <mutex>
#include <thread>

#include "UsbTest.h"
#include "platform/mp/MPTesting.h"

namespace platform::usb::test {
namespace {

// The size of the buffer each interrupt read fills.
constexpr std::size_t kRecordBytes = 8;

// What the completions of one test saw, in order.
struct Completions {
  struct Entry {
    IOReturn result;
    std::size_t count;
    std::thread::id thread;
  };
  std::vector<Entry> entries;
  // Each successful completion starts another read on this interface while rearmOn is set.
  IOUSBInterfaceInterface** rearmOn = nullptr;  // re-arm the interrupt read while set
  std::uint8_t buffer[kRecordBytes] = {};
  std::vector<std::vector<std::uint8_t>> records;
};

// arg0 carries the byte count as a pointer-sized integer. Every completion is logged before the
// result is checked, so failed transfers show in entries. Only successful ones copy bytes into
// records, and they copy before re-arming, because the next read reuses the same buffer.
void onCompletion(void* refcon, IOReturn result, void* arg0) {
  auto* seen = static_cast<Completions*>(refcon);
  auto count = std::size_t(reinterpret_cast<std::uintptr_t>(arg0));
  seen->entries.push_back({result, count, std::this_thread::get_id()});
  if (result != kIOReturnSuccess) return;
  seen->records.emplace_back(seen->buffer, seen->buffer + count);
  if (IOUSBInterfaceInterface** interface = seen->rearmOn)
    (*interface)->ReadPipeAsync(interface, kInterruptPipe, seen->buffer, kRecordBytes, &onCompletion, seen);
}

class AsyncTransferTest : public UsbTest {
 protected:
  void SetUp() override {
    UsbTest::SetUp();
    connect();
  }

  // Plugs a device and opens its interface with its event source on this
  // thread's run loop, in place of the previous one.
  void connect() {
    // The previous device is unplugged and its interface released before the replacement is
    // opened.
    if (device_) VirtualBus::instance().unplug(*device_);
    if (interface_) release(interface_);
    device_ = plug();
    interface_ = openInterface();
    CFRunLoopSourceRef source = nullptr;
    // Completions are delivered only through this event source, which is added to the current
    // thread's run loop.
    ASSERT_EQ((*interface_)->CreateInterfaceAsyncEventSource(interface_, &source), kIOReturnSuccess);
    CFRunLoopAddSource(CFRunLoopGetCurrent(), source, kCFRunLoopDefaultMode);
  }

  IOReturn armInterruptRead() {
    return (*interface_)->ReadPipeAsync(interface_, kInterruptPipe, seen_.buffer, kRecordBytes, &onCompletion, &seen_);
  }

  std::shared_ptr<TestDevice> device_;
  IOUSBInterfaceInterface** interface_ = nullptr;
  Completions seen_;
};

TEST_F(AsyncTransferTest, InterruptReadCompletesOnTheRunLoopThread) {
  ASSERT_EQ(armInterruptRead(), kIOReturnSuccess);
  // The data comes from another thread, yet the completion must run on the test thread while
  // runLoopUntil spins its run loop.
  std::thread deviceSide([this] { device_->queueIn(kInterruptIn, {1, 2, 3}); });
  deviceSide.join();
  runLoopUntil([this] { return seen_.entries.size() == 1; });
  EXPECT_EQ(seen_.entries[0].result, kIOReturnSuccess);
  EXPECT_EQ(seen_.entries[0].count, 3u);
  EXPECT_EQ(seen_.entries[0].thread, std::this_thread::get_id());
  EXPECT_EQ(seen_.records.at(0), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(AsyncTransferTest, CompletionRearmsTheNextRead) {
  seen_.rearmOn = interface_;
  ASSERT_EQ(armInterruptRead(), kIOReturnSuccess);
  // Records are queued before there is a read for each one; re-arming from each completion picks
  // them up in order.
  for (std::uint8_t record = 1; record <= 3; ++record) device_->queueIn(kInterruptIn, {record});
  runLoopUntil([this] { return seen_.records.size() == 3; });
  EXPECT_EQ(seen_.records, (std::vector<std::vector<std::uint8_t>>{{1}, {2}, {3}}));
  // Cleared so no read is re-armed after the test ends.
  seen_.rearmOn = nullptr;
}

TEST_F(AsyncTransferTest, PendingReadEndsWithTheReasonItWasCutShort) {
  struct Case {
    const char* what;
    void (*cut)(IOUSBInterfaceInterface** interface, TestDevice& device);
    IOReturn expected;
  };
  const Case cases[] = {
      {"abort", [](IOUSBInterfaceInterface** i, TestDevice&) { (*i)->AbortPipe(i, kInterruptPipe); }, kIOReturnAborted},
      {"close", [](IOUSBInterfaceInterface** i, TestDevice&) { (*i)->USBInterfaceClose(i); }, kIOReturnAborted},
      {"unplug", [](IOUSBInterfaceInterface**, TestDevice& d) { d.unplugSelf(); }, kIOReturnNotResponding},
  };
  for (const Case& c : cases) {
    seen_.entries.clear();
    ASSERT_EQ(armInterruptRead(), kIOReturnSuccess) << c.what;
    // Abort and close end the read as kIOReturnAborted, unplugging ends it as
    // kIOReturnNotResponding, and each reports a count of 0.
    c.cut(interface_, *device_);
    runLoopUntil([this] { return seen_.entries.size() == 1; });
    EXPECT_EQ(seen_.entries[0].result, c.expected) << c.what;
    EXPECT_EQ(seen_.entries[0].count, 0u) << c.what;
    // Every case leaves the interface unusable, so a fresh device and interface are connected
    // before the next one.
    connect();
  }
}

// The second read starts after the device has left, but it was under way
// from the moment it was queued: it too ends as not responding, although the
// pipe's thread had found the device for the first.
TEST_F(AsyncTransferTest, ReadQueuedBehindOneCutShortByAnUnplugEndsAsNotResponding) {
  ASSERT_EQ(armInterruptRead(), kIOReturnSuccess);
  ASSERT_EQ(armInterruptRead(), kIOReturnSuccess);
  // Waits until the first read is blocked in the pipe's thread, so the unplug happens while it is
  // in progress.
  ASSERT_TRUE(mp::waitForBlockedWaits(1)) << "the first read to block";
  device_->unplugSelf();
  runLoopUntil([this] { return seen_.entries.size() == 2; });
  for (const auto& entry : seen_.entries) EXPECT_EQ(entry.result, kIOReturnNotResponding);
}

TEST_F(AsyncTransferTest, ReleasingTheInterfaceStillCompletesThePendingRead) {
  ASSERT_EQ(armInterruptRead(), kIOReturnSuccess);
  // The pending read still completes, as aborted, after its interface is released.
  release(interface_);
  interface_ = nullptr;
  runLoopUntil([this] { return seen_.entries.size() == 1; });
  EXPECT_EQ(seen_.entries[0].result, kIOReturnAborted);
}

TEST_F(AsyncTransferTest, AsyncTransfersNeedAnEventSource) {
  // A second interface object for the same service, which has no event source.
  IOUSBInterfaceInterface** other = interfaceInterface(services(kIOUSBInterfaceClassName).at(0));
  // The first interface is closed so the second can be opened.
  ASSERT_EQ((*interface_)->USBInterfaceClose(interface_), kIOReturnSuccess);
  ASSERT_EQ((*other)->USBInterfaceOpen(other), kIOReturnSuccess);
  EXPECT_EQ((*other)->ReadPipeAsync(other, kInterruptPipe, seen_.buffer, kRecordBytes, &onCompletion, &seen_),
            kIOUSBNoAsyncPortErr);
}

TEST_F(AsyncTransferTest, NoTransferStartsOnADeviceThatLeft) {
  device_->unplugSelf();
  // With the device already gone, the read fails at once with kIOReturnNoDevice and no completion
  // is queued.
  EXPECT_EQ(armInterruptRead(), kIOReturnNoDevice);
}

TEST_F(AsyncTransferTest, AsyncWriteCompletesWithItsCount) {
  std::uint8_t frame[16] = {9, 8, 7};
  // The write passes the same completion, which reports the full 16 bytes as its count.
  ASSERT_EQ((*interface_)->WritePipeAsync(interface_, kBulkOutPipe, frame, sizeof frame, &onCompletion, &seen_),
            kIOReturnSuccess);
  runLoopUntil([this] { return seen_.entries.size() == 1; });
  EXPECT_EQ(seen_.entries[0].result, kIOReturnSuccess);
  EXPECT_EQ(seen_.entries[0].count, sizeof frame);
  // The device's first received out transfer holds exactly the 16-byte frame.
  EXPECT_EQ(device_->outData().at(0).second, std::vector<std::uint8_t>(std::begin(frame), std::end(frame)));
}

}  // namespace
}  // namespace platform::usb::test
