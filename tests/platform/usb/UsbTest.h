// The fixture of the USB tests: a clean bus and registry for every test,
// devices to plug, and handles that are released at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "CoreFoundation/CFNumber.h"
#include "IOKit/IOCFPlugIn.h"
#include "IOKit/IOKitLib.h"
#include "IOKit/usb/IOUSBLib.h"
#include "TestDevice.h"

namespace platform::usb::test {

// Runs `action` on a thread of its own as soon as another thread is blocked
// in a transfer (or any wait that counts itself as blocked); joins it when it
// goes out of scope. When nothing blocked within the wait bound (a failing
// test), the action runs all the same and the test fails.
class WhenBlocked {
 public:
  explicit WhenBlocked(std::function<void()> action);
  ~WhenBlocked();
  WhenBlocked(const WhenBlocked&) = delete;
  WhenBlocked& operator=(const WhenBlocked&) = delete;

 private:
  std::atomic<bool> blocked_{false};
  std::thread thread_;
};

class UsbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<TestDevice> plug(std::uint16_t productId = kTestProductId, std::string name = "Test Camera",
                                   std::uint16_t vendorId = kTestVendorId);

  // A matching dictionary for the test vendor's devices of `productId`, with
  // the numbers as 16-bit signed CFNumbers.
  static CFMutableDictionaryRef matchingTestDevices(std::uint16_t productId = kTestProductId,
                                                    std::uint16_t vendorId = kTestVendorId);
  // The services of class `className` now present (references released at tear-down).
  std::vector<io_service_t> services(const char* className);
  // Keeps `object` until tear-down.
  io_object_t keep(io_object_t object);

  // Device and interface objects for a service, released at tear-down.
  IOUSBDeviceInterface** deviceInterface(io_service_t service);
  IOUSBInterfaceInterface** interfaceInterface(io_service_t service);
  // The first interface of the first test device, opened.
  IOUSBInterfaceInterface** openInterface();
  // Releases an interface object before tear-down.
  void release(IOUSBInterfaceInterface** interface);

  // Runs the calling thread's run loop until done() holds; fails after ten
  // seconds of real time.
  static void runLoopUntil(const std::function<bool()>& done);

 private:
  std::vector<io_object_t> objects_;
  std::vector<IOUSBDeviceInterface**> devices_;
  std::vector<IOUSBInterfaceInterface**> interfaces_;
};

}  // namespace platform::usb::test
