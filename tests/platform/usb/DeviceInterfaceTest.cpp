// The device object: exclusive open, identity, configurations, interfaces and
// control requests on the default pipe.
#include "UsbTest.h"

namespace platform::usb::test {
namespace {

// Fixture: each test plugs one test device and takes the first registry service of the USB device
// class; tests create their own device interfaces from service_, one or more per service.
class DeviceInterfaceTest : public UsbTest {
 protected:
  void SetUp() override {
    UsbTest::SetUp();
    device_ = plug();
    // at(0) throws if no device service appeared after the plug.
    service_ = services(kIOUSBDeviceClassName).at(0);
  }

  std::shared_ptr<TestDevice> device_;
  io_service_t service_ = 0;
};

TEST_F(DeviceInterfaceTest, SecondOpenOrSeizeIsRefusedUntilClose) {
  using Open = IOReturn (*)(void*);
  // Each case picks either USBDeviceOpen or USBDeviceOpenSeize out of the interface's function
  // table, so one sequence checks both ways of opening.
  struct Case {
    const char* how;
    Open (*pick)(IOUSBDeviceInterface*);
  };
  const Case cases[] = {
      {"open", [](IOUSBDeviceInterface* t) -> Open { return t->USBDeviceOpen; }},
      {"seize", [](IOUSBDeviceInterface* t) -> Open { return t->USBDeviceOpenSeize; }},
  };
  // Two separate interfaces on the same service act as two clients competing for the device.
  IOUSBDeviceInterface** first = deviceInterface(service_);
  IOUSBDeviceInterface** second = deviceInterface(service_);
  for (const Case& c : cases) {
    ASSERT_EQ(c.pick(*first)(first), kIOReturnSuccess) << c.how;
    EXPECT_EQ(c.pick(*second)(second), kIOReturnExclusiveAccess) << c.how;
    // An interface that already holds the device is refused a second open as well, not just the
    // other client.
    EXPECT_EQ(c.pick(*first)(first), kIOReturnExclusiveAccess) << c.how << " twice";
    // Closing an interface that never opened reports kIOReturnNotOpen and must not release the
    // first client's hold.
    EXPECT_EQ((*second)->USBDeviceClose(second), kIOReturnNotOpen) << c.how;
    EXPECT_EQ((*first)->USBDeviceClose(first), kIOReturnSuccess) << c.how;
    EXPECT_EQ(c.pick(*second)(second), kIOReturnSuccess) << c.how;
    // Closing here leaves the device closed, so the next case starts from the same state.
    EXPECT_EQ((*second)->USBDeviceClose(second), kIOReturnSuccess) << c.how;
  }
}

// The device interface is built by hand through the plug-in so its reference count can be checked:
// 1 after the plug-in is released, 2 after AddRef, 1 again while the seize still holds, and 0 on
// the last Release, which must also close the device so `other` can open it.
TEST_F(DeviceInterfaceTest, LastReleaseClosesTheDevice) {
  IOUSBDeviceInterface** other = deviceInterface(service_);
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  ASSERT_EQ(IOCreatePlugInInterfaceForService(service_, kIOUSBDeviceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn,
                                              &score),
            kIOReturnSuccess);
  IOUSBDeviceInterface182** device = nullptr;
  // The interface is asked for by the 182 ID, and the pointer is cast to the LPVOID* that
  // QueryInterface fills.
  ASSERT_EQ((*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBDeviceInterfaceID182),
                                      reinterpret_cast<LPVOID*>(&device)),
            S_OK);
  (*plugIn)->Release(plugIn);
  ASSERT_EQ((*device)->USBDeviceOpenSeize(device), kIOReturnSuccess);
  EXPECT_EQ((*device)->AddRef(device), 2u);
  EXPECT_EQ((*device)->Release(device), 1u);
  EXPECT_EQ((*other)->USBDeviceOpen(other), kIOReturnExclusiveAccess);
  EXPECT_EQ((*device)->Release(device), 0u);
  EXPECT_EQ((*other)->USBDeviceOpen(other), kIOReturnSuccess);
}

// Location is only checked for being non-zero; a null out-pointer is rejected with
// kIOReturnBadArgument.
TEST_F(DeviceInterfaceTest, TellsVendorProductLocationAndConfigurations) {
  IOUSBDeviceInterface** device = deviceInterface(service_);
  UInt16 vendor = 0;
  UInt16 product = 0;
  UInt32 location = 0;
  UInt8 configurations = 0;
  EXPECT_EQ((*device)->GetDeviceVendor(device, &vendor), kIOReturnSuccess);
  EXPECT_EQ((*device)->GetDeviceProduct(device, &product), kIOReturnSuccess);
  EXPECT_EQ((*device)->GetLocationID(device, &location), kIOReturnSuccess);
  EXPECT_EQ((*device)->GetNumberOfConfigurations(device, &configurations), kIOReturnSuccess);
  EXPECT_EQ(vendor, kTestVendorId);
  EXPECT_EQ(product, kTestProductId);
  EXPECT_NE(location, 0u);
  EXPECT_EQ(configurations, 1);
  EXPECT_EQ((*device)->GetDeviceVendor(device, nullptr), kIOReturnBadArgument);
}

TEST_F(DeviceInterfaceTest, DeviceDescriptorCarriesEachFieldInItsPlace) {
  IOUSBDeviceInterface** device = deviceInterface(service_);
  // 18 bytes is the full length of a standard USB device descriptor, so one request reads all of
  // it.
  UInt8 bytes[18] = {};
  IOUSBDevRequest request{0x80, 6, 0x0100, 0, sizeof bytes, bytes, 0};  // GET_DESCRIPTOR(DEVICE)
  ASSERT_EQ((*device)->DeviceRequest(device, &request), kIOReturnSuccess);
  EXPECT_EQ(request.wLenDone, sizeof bytes);
  // bLength, type, bcdUSB 2.0, class, subclass, protocol, packet size of
  // endpoint 0, idVendor, idProduct, bcdDevice 1.0, no strings, one
  // configuration; every word little-endian.
  const std::vector<UInt8> expected = {18,
                                       1,
                                       0x00,
                                       0x02,
                                       0,
                                       0,
                                       0,
                                       64,
                                       UInt8(kTestVendorId),
                                       UInt8(kTestVendorId >> 8),
                                       UInt8(kTestProductId),
                                       UInt8(kTestProductId >> 8),
                                       0x00,
                                       0x01,
                                       0,
                                       0,
                                       0,
                                       1};
  // Comparing all 18 bytes at once means any field that is misplaced, swapped in byte order or
  // missing shows up in a single failure.
  EXPECT_EQ(std::vector<UInt8>(std::begin(bytes), std::end(bytes)), expected);
}

TEST_F(DeviceInterfaceTest, ConfigurationDescriptorHoldsItsInterfacesAndEndpoints) {
  IOUSBDeviceInterface** device = deviceInterface(service_);
  IOUSBConfigurationDescriptorPtr descriptor = nullptr;
  ASSERT_EQ((*device)->GetConfigurationDescriptorPtr(device, 0, &descriptor), kIOReturnSuccess);
  // One 9-byte configuration descriptor, one 9-byte interface descriptor and three 7-byte endpoint
  // descriptors: 9 + 9 + 21 = 39 bytes.
  constexpr UInt16 kTotalBytes = 9 + 9 + 3 * 7;
  EXPECT_EQ(descriptor->bLength, 9);
  EXPECT_EQ(descriptor->bDescriptorType, 2);
  EXPECT_EQ(descriptor->wTotalLength, kTotalBytes);  // little-endian host
  EXPECT_EQ(descriptor->bNumInterfaces, 1);
  EXPECT_EQ(descriptor->bConfigurationValue, kConfigurationValue);
  const auto* bytes = reinterpret_cast<const UInt8*>(descriptor);
  // Endpoint descriptor layout: length 7, type 5, address, attributes 3 (interrupt),
  // wMaxPacketSize low byte then a high byte expected to be 0, interval. It must fill the last 7
  // of the 39 bytes.
  const UInt8 lastEndpoint[] = {7, 5, kInterruptIn, 3, kInterruptPacketBytes, 0, kInterruptIntervalMs};
  EXPECT_TRUE(std::equal(std::begin(lastEndpoint), std::end(lastEndpoint), bytes + kTotalBytes - 7));
  // Configuration indexes count from 0, so index 1 is beyond the single configuration.
  EXPECT_EQ((*device)->GetConfigurationDescriptorPtr(device, 1, &descriptor), kIOUSBConfigNotFound);
}

// SetConfiguration is refused until the device is open; once it is, an unknown value stalls, and
// the device's record holds only the accepted value.
TEST_F(DeviceInterfaceTest, SetConfigurationNeedsTheDeviceOpen) {
  IOUSBDeviceInterface** device = deviceInterface(service_);
  EXPECT_EQ((*device)->SetConfiguration(device, kConfigurationValue), kIOReturnNotOpen);
  ASSERT_EQ((*device)->USBDeviceOpen(device), kIOReturnSuccess);
  EXPECT_EQ((*device)->SetConfiguration(device, kConfigurationValue), kIOReturnSuccess);
  EXPECT_EQ((*device)->SetConfiguration(device, kConfigurationValue + 1), kIOUSBPipeStalled);
  EXPECT_EQ(device_->selectedConfigurations(), std::vector<std::uint8_t>{kConfigurationValue});
}

TEST_F(DeviceInterfaceTest, InterfaceIteratorFiltersByClass) {
  IOUSBDeviceInterface** device = deviceInterface(service_);
  struct Case {
    UInt16 interfaceClass;
    UInt16 subClass;
    bool found;
  };
  // Don't-care on both fields matches any interface; class 0xFF with subclass 0 matches the test
  // interface, while class 0x06 or subclass 1 must find nothing.
  const Case cases[] = {
      {kIOUSBFindInterfaceDontCare, kIOUSBFindInterfaceDontCare, true},
      {0xFF, 0, true},
      {0x06, kIOUSBFindInterfaceDontCare, false},
      {0xFF, 1, false},
  };
  for (const Case& c : cases) {
    IOUSBFindInterfaceRequest request{c.interfaceClass, c.subClass, kIOUSBFindInterfaceDontCare,
                                      kIOUSBFindInterfaceDontCare};
    io_iterator_t iterator = 0;
    ASSERT_EQ((*device)->CreateInterfaceIterator(device, &request, &iterator), kIOReturnSuccess);
    // Only the first match matters: a zero service means the iterator was empty.
    io_service_t interface = keep(IOIteratorNext(iterator));
    EXPECT_EQ(interface != 0, c.found) << c.interfaceClass << "/" << c.subClass;
    // The iterator is released on every pass, so cases leave nothing open behind them.
    IOObjectRelease(iterator);
  }
}

TEST_F(DeviceInterfaceTest, DeviceRequestMovesDataBothWays) {
  device_->onControl([](const SetupPacket& setup, std::span<const std::uint8_t>) {
    // IN requests get three bytes back; OUT requests get a default Reply.
    return setup.isDeviceToHost() ? Reply{Response::ack, 0, {'A', 'B', 'C'}} : Reply{};
  });
  IOUSBDeviceInterface** device = deviceInterface(service_);
  UInt8 out[] = {1, 2, 3, 4};
  IOUSBDevRequest write{0x40, 0xA0, 0x1234, 0, sizeof out, out, 0};
  EXPECT_EQ((*device)->DeviceRequest(device, &write), kIOReturnSuccess);
  EXPECT_EQ(write.wLenDone, sizeof out);
  EXPECT_EQ(device_->lastControlData(), std::vector<std::uint8_t>(std::begin(out), std::end(out)));
  // The OUT request must be the only one the device has seen so far, and it must carry its wValue.
  ASSERT_EQ(device_->controlRequests().size(), 1u);
  EXPECT_EQ(device_->controlRequests()[0].wValue, 0x1234);

  UInt8 in[8] = {};
  // The 8-byte buffer is larger than the device's 3-byte answer.
  IOUSBDevRequestTO read{0xC0, 0x01, 0, 0, sizeof in, in, 0, 1000, 0};
  EXPECT_EQ((*device)->DeviceRequestTO(device, &read), kIOReturnSuccess);
  EXPECT_EQ(read.wLenDone, 3u) << "a short data stage is no error";
  EXPECT_EQ(in[2], 'C');

  // A request whose wLength is 4 but whose pData is null is rejected as a bad argument.
  IOUSBDevRequest missingData{0x40, 0xA0, 0, 0, 4, nullptr, 0};
  EXPECT_EQ((*device)->DeviceRequest(device, &missingData), kIOReturnBadArgument);
}

}  // namespace
}  // namespace platform::usb::test
