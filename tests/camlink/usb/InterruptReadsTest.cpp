// The chain of interrupt reads of an open camera, and the reader's side of the
// event buffers.
#include <cstring>

#include "InterruptTestDevice.h"
#include "UsbRuntimeFixture.h"

namespace camlink::usbtest {
namespace {

// Each test starts with an InterruptTestDevice plugged and a device task open on it, so one
// interrupt read is pending.
class InterruptReadsTest : public UsbRuntimeTest {
 protected:
  void SetUp() override {
    UsbRuntimeTest::SetUp();
    plug(device);
    ASSERT_EQ(CreateDeviceTask(kProductIDQuill300), noErr);
  }

  std::shared_ptr<InterruptTestDevice> device = std::make_shared<InterruptTestDevice>();
};

TEST_F(InterruptReadsTest, RecordReachesTheFilledQueueWithTheRestCleared) {
  device->sendInterrupt({1, 2, 3, 4, 5});
  UInt8* buffer = waitForFilledBuffer();
  ASSERT_NE(buffer, nullptr);
  // The buffer is kEventBufferBytes long. Every byte past the five sent must be zero.
  Bytes expected(kEventBufferBytes, 0);
  std::memcpy(expected.data(), "\1\2\3\4\5", 5);
  EXPECT_EQ(Bytes(buffer, buffer + kEventBufferBytes), expected);
  // The buffer goes back to the free queue so the chain can keep reading.
  AddUnusingQueue(buffer);
}

TEST_F(InterruptReadsTest, EmptyReadFreesItsBufferAndReadsOn) {
  // The zero-length transfer fills nothing. Its buffer is freed and the next read gets the byte 9.
  device->sendInterrupt({});
  device->sendInterrupt({9});
  UInt8* buffer = waitForFilledBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer[0], 9);
  AddUnusingQueue(buffer);
  // One read pending again, every other buffer free.
  EXPECT_EQ(freeBufferCount(), int(kEventBufferCount) - 1);
}

TEST_F(InterruptReadsTest, HaltedInterruptPipeIsClearedAndReadsGoOn) {
  device->haltInterrupt();
  device->sendInterrupt({7, 7});
  UInt8* buffer = waitForFilledBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer[0], 7);
  // The halt may be cleared more than once, so only at least one clear is required.
  EXPECT_GE(device->haltsCleared(), 1);
  AddUnusingQueue(buffer);
}

TEST_F(InterruptReadsTest, ReadQueueCopiesOneRecordAndFreesItsBuffer) {
  device->sendInterrupt({0x11, 0x22, 0x33});
  UInt8* buffer = waitForFilledBuffer();
  ASSERT_EQ(AddUsedQueue(buffer), noErr);
  // The destination is 8 bytes longer than a record and filled with 0xEE, so any write past
  // kEventBufferBytes would show at record[kEventBufferBytes].
  UInt8 record[kEventBufferBytes + 8];
  std::memset(record, 0xEE, sizeof(record));
  UInt32 size = sizeof(record);
  EXPECT_EQ(ReadQueue(record, &size), noErr);
  EXPECT_EQ(size, kEventBufferBytes);
  EXPECT_EQ(record[0], 0x11);
  EXPECT_EQ(record[2], 0x33);
  EXPECT_EQ(record[3], 0);
  EXPECT_EQ(record[kEventBufferBytes], 0xEE);
  EXPECT_EQ(freeBufferCount(), int(kEventBufferCount) - 1);

  size = sizeof(record);
  // The used queue is empty now, so ReadQueue fails and sets size to 0.
  EXPECT_NE(ReadQueue(record, &size), noErr);
  EXPECT_EQ(size, 0u);
}

TEST_F(InterruptReadsTest, RecordsReadWithoutDestinationGoBackToTheFreeQueue) {
  device->sendInterrupt({1});
  UInt8* buffer = waitForFilledBuffer();
  ASSERT_EQ(AddUsedQueue(buffer), noErr);
  // With a null destination the record is dropped, size becomes 0 and the buffer goes back to the
  // free queue.
  UInt32 size = 4;
  EXPECT_EQ(ReadQueue(nullptr, &size), noErr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(freeBufferCount(), int(kEventBufferCount) - 1);
}

TEST_F(InterruptReadsTest, NextConnectionStartsWithEveryBufferFree) {
  device->sendInterrupt({1});
  device->sendInterrupt({2});
  UInt8* buffer = waitForFilledBuffer();
  ASSERT_NE(buffer, nullptr);
  // One buffer left with the reader, one filled, the rest dropped at removal.
  ASSERT_EQ(RemoveDeviceTask(), noErr);
  // After removal, chaining the buffers again puts all kEventBufferCount of them on the free
  // queue, the one the reader held included.
  EXPECT_EQ(ChainEventBuffersToUnusingQueue(), noErr);
  EXPECT_EQ(freeBufferCount(), int(kEventBufferCount));
}

// --- Completions in isolation ------------------------------------------------

// The watcher's interrupt chain run on the test thread over an interface whose
// reads never complete by themselves, so that each completion handed in is
// the only one and its effect can be counted.
class InterruptCompletionTest : public UsbRuntimeTest {
 protected:
  void SetUp() override {
    UsbRuntimeTest::SetUp();
    plug(device);
    intf = openInterfaceWithEventSource();
    ASSERT_NE(intf, nullptr);
    // The interface is placed on a used task record so that InterruptReadCompletion finds it.
    MyDeviceTaskParam_Ptr record = GetUnusingDeviceTaskParam_Ptr();
    record->intf = intf;
    AddUsedDeviceTaskParam_Ptr(record);
    ASSERT_EQ(ChainEventBuffersToUnusingQueue(), noErr);
    StartThisRunLoopTimer();
  }
  void TearDown() override {
    // This returns the record taken in SetUp to the free list before the interface is released.
    AddUnusingDeviceTaskParam_Ptr(GetUsedDeviceTaskParam_Ptr(true));
    if (intf) (*intf)->Release(intf);
    UsbRuntimeTest::TearDown();
  }

  // Hands in a completion of a read into a free buffer; whether another read
  // was armed.
  bool completionArmsAnotherRead(IOReturn result, UInt32 count) {
    // The handed-in buffer lowers the free count by one. An armed read takes one more, and a freed
    // buffer gives one back. For example, with 8 free and a 12-byte success, the record keeps its
    // buffer and the new read takes one, leaving 6, which is 8 - 1 - 1.
    int before = freeBufferCount();
    UInt8* buffer = nullptr;
    EXPECT_EQ(GetUnusingQueue(&buffer), noErr);
    // The byte count travels in the argument pointer as an integer.
    InterruptReadCompletion(buffer, result, reinterpret_cast<void*>(uintptr_t(count)));
    int filled = result == kIOReturnSuccess && count > 0 && count <= kEventBufferBytes ? 1 : 0;
    return freeBufferCount() == before - 1 - filled;
  }

  static IOUSBInterfaceInterface183** openInterfaceWithEventSource() {
    io_iterator_t iterator = 0;
    // The first USB interface on the bus is taken, since the test plugs only the one device.
    IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBInterfaceClassName), &iterator);
    io_service_t service = IOIteratorNext(iterator);
    IOObjectRelease(iterator);
    IOCFPlugInInterface** plugIn = nullptr;
    SInt32 score = 0;
    IOCreatePlugInInterfaceForService(service, kIOUSBInterfaceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn,
                                      &score);
    IOObjectRelease(service);
    if (!plugIn) return nullptr;
    IOUSBInterfaceInterface183** opened = nullptr;
    (*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBInterfaceInterfaceID183),
                              reinterpret_cast<LPVOID*>(&opened));
    (*plugIn)->Release(plugIn);
    CFRunLoopSourceRef source = nullptr;
    if (opened) {
      (*opened)->USBInterfaceOpen(opened);
      (*opened)->CreateInterfaceAsyncEventSource(opened, &source);
    }
    return opened;
  }

  std::shared_ptr<InterruptTestDevice> device = std::make_shared<InterruptTestDevice>();
  IOUSBInterfaceInterface183** intf = nullptr;
};

TEST_F(InterruptCompletionTest, CompletionDecidesWhetherTheChainGoesOn) {
  struct Row {
    const char* what;
    IOReturn result;
    UInt32 count;
    bool armsAnother;
  };
  // A success with more than kEventBufferBytes is not kept as a record, but the chain still goes
  // on. Only not responding and no device stop it.
  for (const Row& row : {Row{"record", kIOReturnSuccess, 12, true}, Row{"empty read", kIOReturnSuccess, 0, true},
                         Row{"stall", kIOUSBPipeStalled, 0, true}, Row{"aborted", kIOReturnAborted, 0, true},
                         Row{"more than a record", kIOReturnSuccess, kEventBufferBytes + 1, true},
                         Row{"camera not responding", kIOReturnNotResponding, 0, false},
                         Row{"camera gone", kIOReturnNoDevice, 0, false}}) {
    EXPECT_EQ(completionArmsAnotherRead(row.result, row.count), row.armsAnother) << row.what;
  }
}

TEST_F(InterruptCompletionTest, FailedReadClearsTheEndpointHalt) {
  EXPECT_TRUE(completionArmsAnotherRead(kIOUSBPipeStalled, 0));
  EXPECT_EQ(device->haltsCleared(), 1);
}

TEST_F(InterruptCompletionTest, StoppedChainArmsNoReadAfterACompletion) {
  // Once the timer is stopped, no completion arms another read, whatever its result.
  StopThisRunLoopTimer(intf);
  EXPECT_FALSE(completionArmsAnotherRead(kIOReturnSuccess, 0));
  EXPECT_FALSE(completionArmsAnotherRead(kIOReturnSuccess, 5));
  EXPECT_FALSE(completionArmsAnotherRead(kIOUSBPipeStalled, 0));
}

TEST_F(InterruptCompletionTest, PipeThatKeepsFailingIsGivenUpAndASuccessResetsTheCount) {
  // Five stalls in a row each re-arm, and then a success resets the count.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(completionArmsAnotherRead(kIOUSBPipeStalled, 0));
  EXPECT_TRUE(completionArmsAnotherRead(kIOReturnSuccess, 0));
  int armed = 0;
  while (armed < 100 && completionArmsAnotherRead(kIOUSBPipeStalled, 0)) ++armed;
  // After the reset, kMaxInterruptFailuresInRow - 1 stalls re-arm and the next one gives up.
  EXPECT_EQ(armed, int(kMaxInterruptFailuresInRow) - 1);
}

// --- The queues without the runtime ---------------------------------------

TEST(EventQueuesWithoutRuntimeTest, EveryQueueOperationAnswersMinusOne) {
  UInt8 byte = 0;
  // The pointer starts non-null so the test can see GetUnusingQueue set it to null.
  UInt8* buffer = &byte;
  EXPECT_EQ(AddUnusingQueue(&byte), -1);
  EXPECT_EQ(AddUsedQueue(&byte), -1);
  EXPECT_EQ(GetUnusingQueue(&buffer), -1);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(GetUsedQueue(&buffer), -1);
  EXPECT_EQ(ChainEventBuffersToUnusingQueue(), -1);
  UInt32 size = 64;
  EXPECT_EQ(ReadQueue(&byte, &size), -1);
  EXPECT_EQ(size, 0u);
  // Releasing either queue without the runtime must return quietly.
  ReleaseUnusingQueue();
  ReleaseUsedQueue();
}

}  // namespace
}  // namespace camlink::usbtest
