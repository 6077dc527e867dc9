// Arrival and departure notifications of USB services on a run loop.
#include <thread>
#include <vector>

#include "UsbTest.h"

namespace platform::usb::test {
namespace {

// What one notification's callbacks saw: the product ID of each service, in order.
struct Seen {
  // Product IDs in the order they came out of the iterator, counting both the test's own first
  // walk and later callbacks.
  std::vector<UInt16> products;
  // Counts callback invocations only; the walk done in watch() or drain() by the test adds none.
  int callbacks = 0;
  // Thread that ran the most recent callback.
  std::thread::id thread;
};

// Reads idProduct from the registry entry. If the property is missing, product stays -1 and
// UInt16(-1) returns 0xFFFF, which is not a test product ID.
UInt16 productOf(io_service_t service) {
  CFTypeRef value = IORegistryEntryCreateCFProperty(service, CFSTR("idProduct"), nullptr, 0);
  SInt32 product = -1;
  if (value) {
    CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &product);
    // The property came from a Create call, so this code owns it and must release it.
    CFRelease(value);
  }
  return UInt16(product);
}

// Walks the iterator to its end (which arms the next callback).
void drain(Seen& seen, io_iterator_t iterator) {
  while (io_service_t service = IOIteratorNext(iterator)) {
    seen.products.push_back(productOf(service));
    // Each service IOIteratorNext returns is released once its product is read.
    IOObjectRelease(service);
  }
}

void onNotification(void* refCon, io_iterator_t iterator) {
  // refCon is the Seen passed in when the notification was added.
  auto* seen = static_cast<Seen*>(refCon);
  ++seen->callbacks;
  seen->thread = std::this_thread::get_id();
  drain(*seen, iterator);
}

class NotificationTest : public UsbTest {
 protected:
  void SetUp() override {
    UsbTest::SetUp();
    // The port's run-loop source goes on the current thread's loop in the default mode, so
    // callbacks run only while this thread runs that loop.
    port_ = IONotificationPortCreate(kIOMasterPortDefault);
    CFRunLoopAddSource(CFRunLoopGetCurrent(), IONotificationPortGetRunLoopSource(port_), kCFRunLoopDefaultMode);
  }
  void TearDown() override {
    // Null after DestroyedPortDeliversNothing has already destroyed the port itself.
    if (port_) IONotificationPortDestroy(port_);
    UsbTest::TearDown();
  }

  // Adds a notification for the test devices of kTestProductId and walks its
  // iterator once, as a caller does to arm it.
  io_iterator_t watch(const char* type, Seen& seen) {
    io_iterator_t iterator = 0;
    EXPECT_EQ(IOServiceAddMatchingNotification(port_, type, matchingTestDevices(), &onNotification, &seen, &iterator),
              kIOReturnSuccess);
    drain(seen, iterator);
    return keep(iterator);
  }

  // A zero-second run in the default mode handles sources that are already pending and returns
  // without waiting for new ones.
  static void runPending() { CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false); }

  IONotificationPortRef port_ = nullptr;
};

// A device present before the request turns up in the first walk itself, and no callback repeats
// it.
TEST_F(NotificationTest, DevicePluggedBeforeTheRequestIsInTheFirstWalk) {
  plug();
  Seen seen;
  watch(kIOFirstMatchNotification, seen);
  EXPECT_EQ(seen.products, std::vector<UInt16>{kTestProductId});
  runPending();
  EXPECT_EQ(seen.callbacks, 0);
}

// Plugging only queues the callback; it runs once the run loop is run.
TEST_F(NotificationTest, PlugCallsFirstMatchOnTheRunLoop) {
  Seen seen;
  watch(kIOFirstMatchNotification, seen);
  plug();
  EXPECT_EQ(seen.callbacks, 0) << "callbacks wait for the run loop";
  runPending();
  EXPECT_EQ(seen.callbacks, 1);
  EXPECT_EQ(seen.products, std::vector<UInt16>{kTestProductId});
}

TEST_F(NotificationTest, UnplugCallsTerminate) {
  auto device = plug();
  Seen seen;
  watch(kIOTerminatedNotification, seen);
  // Nothing has terminated yet, so the first walk of a terminate notification is empty.
  EXPECT_TRUE(seen.products.empty());
  VirtualBus::instance().unplug(*device);
  runPending();
  EXPECT_EQ(seen.callbacks, 1);
  EXPECT_EQ(seen.products, std::vector<UInt16>{kTestProductId});
}

// The product one above kTestProductId does not match and must raise no callback.
TEST_F(NotificationTest, OtherProductsAreNotReported) {
  Seen seen;
  watch(kIOFirstMatchNotification, seen);
  plug(kTestProductId + 1);
  runPending();
  EXPECT_EQ(seen.callbacks, 0);
}

TEST_F(NotificationTest, NextCallbackWaitsUntilTheIteratorIsWalked) {
  Seen seen;
  io_iterator_t iterator = 0;
  ASSERT_EQ(IOServiceAddMatchingNotification(port_, kIOFirstMatchNotification, matchingTestDevices(), &onNotification,
                                             &seen, &iterator),
            kIOReturnSuccess);
  // The iterator is kept but deliberately not walked, so the notification stays unarmed.
  keep(iterator);
  plug(kTestProductId, "first");
  runPending();
  EXPECT_EQ(seen.callbacks, 0) << "not armed before the first walk";
  drain(seen, iterator);
  EXPECT_EQ(seen.products.size(), 1u);
  // Two arrivals before one run of the loop produce a single callback that yields both; with the
  // first walk, that makes 1 + 2 = 3 products.
  plug(kTestProductId, "second");
  plug(kTestProductId, "third");
  runPending();
  EXPECT_EQ(seen.callbacks, 1) << "one callback yields both arrivals";
  EXPECT_EQ(seen.products.size(), 3u);
}

TEST_F(NotificationTest, ReleasedIteratorEndsTheNotification) {
  Seen seen;
  io_iterator_t iterator = 0;
  ASSERT_EQ(IOServiceAddMatchingNotification(port_, kIOFirstMatchNotification, matchingTestDevices(), &onNotification,
                                             &seen, &iterator),
            kIOReturnSuccess);
  drain(seen, iterator);
  plug();
  // Releasing the armed iterator before the loop runs drops the arrival queued by the plug.
  IOObjectRelease(iterator);
  runPending();
  EXPECT_EQ(seen.callbacks, 0);
}

TEST_F(NotificationTest, DestroyedPortDeliversNothing) {
  Seen seen;
  watch(kIOFirstMatchNotification, seen);
  plug();
  // port_ is nulled here so TearDown does not destroy the port a second time.
  IONotificationPortDestroy(port_);
  port_ = nullptr;
  runPending();
  EXPECT_EQ(seen.callbacks, 0);
}

TEST_F(NotificationTest, CallbacksRunOnTheThreadOfTheLoopHoldingTheSource) {
  Seen seen;
  watch(kIOFirstMatchNotification, seen);
  // The plug happens on another thread, and joining first ensures the arrival is queued before the
  // loop runs.
  std::thread plugger([this] { plug(); });
  plugger.join();
  runLoopUntil([&] { return seen.callbacks == 1; });
  // The callback ran on the test thread, whose loop holds the source, not on the plugging thread.
  EXPECT_EQ(seen.thread, std::this_thread::get_id());
  EXPECT_EQ(seen.products, std::vector<UInt16>{kTestProductId});
}

// An unknown notification type is unsupported; a null port or null matching dictionary is a bad
// argument.
TEST_F(NotificationTest, RefusesBadRequests) {
  io_iterator_t iterator = 0;
  Seen seen;
  EXPECT_EQ(IOServiceAddMatchingNotification(port_, "IOServiceSomethingElse", matchingTestDevices(), &onNotification,
                                             &seen, &iterator),
            kIOReturnUnsupported);
  EXPECT_EQ(IOServiceAddMatchingNotification(nullptr, kIOFirstMatchNotification, matchingTestDevices(), &onNotification,
                                             &seen, &iterator),
            kIOReturnBadArgument);
  EXPECT_EQ(
      IOServiceAddMatchingNotification(port_, kIOFirstMatchNotification, nullptr, &onNotification, &seen, &iterator),
      kIOReturnBadArgument);
}

}  // namespace
}  // namespace platform::usb::test
