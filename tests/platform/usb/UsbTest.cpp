/*
 * Shared fixture for the USB tests: each test starts and ends with a reset, plugs TestDevices onto
 * the virtual bus, finds their registry services and opens device or interface plug-ins on them.
 * Every registry object, device interface and interface interface handed out is recorded, and
 * TearDown releases interfaces, then devices, then registry objects before the platform reset.
 * WhenBlocked runs an action on its own thread once one wait has blocked, and runLoopUntil drives
 * the run loop until a condition holds.
 */
#include "UsbTest.h"

#include <algorithm>
#include <chrono>

#include "CoreFoundation/CFNumber.h"
#include "platform/PlatformTesting.h"
#include "platform/mp/MPTesting.h"
#include "platform/usb/UsbTesting.h"

namespace platform::usb::test {

WhenBlocked::WhenBlocked(std::function<void()> action)
    : thread_([this, action = std::move(action)] {
        blocked_ = mp::waitForBlockedWaits(1);
        action();
      }) {}

WhenBlocked::~WhenBlocked() {
  thread_.join();
  EXPECT_TRUE(blocked_) << "gave up waiting for the transfer to block";
}

void UsbTest::SetUp() { resetForTests(); }

void UsbTest::TearDown() {
  for (auto* interface : interfaces_) (*interface)->Release(interface);
  for (auto* device : devices_) (*device)->Release(device);
  for (io_object_t object : objects_) IOObjectRelease(object);
  platform::resetForTests();
}

std::shared_ptr<TestDevice> UsbTest::plug(std::uint16_t productId, std::string name, std::uint16_t vendorId) {
  auto device = std::make_shared<TestDevice>(productId, std::move(name), vendorId);
  // A refused plug is a non-fatal failure; the device is returned either way.
  EXPECT_NE(VirtualBus::instance().plug(device), 0u);
  return device;
}

CFMutableDictionaryRef UsbTest::matchingTestDevices(std::uint16_t productId, std::uint16_t vendorId) {
  CFMutableDictionaryRef matching = IOServiceMatching(kIOUSBDeviceClassName);
  // The ids are stored as signed 16-bit numbers, so vendor 0x9A5C becomes -26020, which matching
  // must still tie to the device's id. IOServiceGetMatchingServices consumes the returned
  // dictionary.
  auto vendor = SInt16(vendorId);
  auto product = SInt16(productId);
  CFNumberRef vendorNumber = CFNumberCreate(nullptr, kCFNumberShortType, &vendor);
  CFNumberRef productNumber = CFNumberCreate(nullptr, kCFNumberShortType, &product);
  CFDictionarySetValue(matching, CFSTR("idVendor"), vendorNumber);
  CFDictionarySetValue(matching, CFSTR("idProduct"), productNumber);
  CFRelease(vendorNumber);
  CFRelease(productNumber);
  return matching;
}

io_object_t UsbTest::keep(io_object_t object) {
  // 0 is not recorded, so a null from IOIteratorNext is never released later.
  if (object) objects_.push_back(object);
  return object;
}

std::vector<io_service_t> UsbTest::services(const char* className) {
  io_iterator_t iterator = 0;
  EXPECT_EQ(IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(className), &iterator),
            kIOReturnSuccess);
  std::vector<io_service_t> found;
  while (io_service_t service = IOIteratorNext(iterator)) found.push_back(keep(service));
  IOObjectRelease(iterator);
  return found;
}

IOUSBDeviceInterface** UsbTest::deviceInterface(io_service_t service) {
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  EXPECT_EQ(
      IOCreatePlugInInterfaceForService(service, kIOUSBDeviceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn, &score),
      kIOReturnSuccess);
  if (!plugIn) return nullptr;
  IOUSBDeviceInterface** device = nullptr;
  EXPECT_EQ((*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBDeviceInterfaceID),
                                      reinterpret_cast<LPVOID*>(&device)),
            S_OK);
  (*plugIn)->Release(plugIn);
  // The plug-in is released once queried; the device interface is kept for TearDown.
  if (device) devices_.push_back(device);
  return device;
}

IOUSBInterfaceInterface** UsbTest::interfaceInterface(io_service_t service) {
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  EXPECT_EQ(IOCreatePlugInInterfaceForService(service, kIOUSBInterfaceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn,
                                              &score),
            kIOReturnSuccess);
  if (!plugIn) return nullptr;
  IOUSBInterfaceInterface** interface = nullptr;
  EXPECT_EQ((*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBInterfaceInterfaceID183),
                                      reinterpret_cast<LPVOID*>(&interface)),
            S_OK);
  (*plugIn)->Release(plugIn);
  // The plug-in is released once queried; the interface is kept for TearDown unless release drops
  // it earlier.
  if (interface) interfaces_.push_back(interface);
  return interface;
}

// Opens the first interface service; null, with a failure recorded, when there is none.
IOUSBInterfaceInterface** UsbTest::openInterface() {
  std::vector<io_service_t> found = services(kIOUSBInterfaceClassName);
  if (found.empty()) {
    ADD_FAILURE() << "no interface service";
    return nullptr;
  }
  IOUSBInterfaceInterface** interface = interfaceInterface(found.front());
  if (interface) {
    EXPECT_EQ((*interface)->USBInterfaceOpen(interface), kIOReturnSuccess);
  }
  return interface;
}

void UsbTest::release(IOUSBInterfaceInterface** interface) {
  // Dropping it from the list keeps TearDown from releasing it again; an untracked pointer fails
  // the test and is not released.
  auto found = std::find(interfaces_.begin(), interfaces_.end(), interface);
  ASSERT_NE(found, interfaces_.end());
  interfaces_.erase(found);
  (*interface)->Release(interface);
}

void UsbTest::runLoopUntil(const std::function<bool()>& done) {
  constexpr CFTimeInterval kPassSeconds = 1;
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // Gives up after 10 seconds; the fatal failure returns only from this helper, not from the
    // calling test.
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "run loop did not get there";
    // Each pass runs at most one second and returns after one source is handled, so done is
    // checked again promptly.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, kPassSeconds, true);
  }
}

}  // namespace platform::usb::test
