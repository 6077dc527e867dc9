// The registry of USB services: the "IOUSB" plane, properties, matching and
// what a service that left the bus still answers.
#include <string>
#include <vector>

#include "UsbTest.h"

namespace platform::usb::test {
namespace {

// Returns the entry's registry name; a failed call is recorded as a test failure and yields the
// zeroed, empty name.
std::string nameOf(io_registry_entry_t entry) {
  io_name_t name{};
  EXPECT_EQ(IORegistryEntryGetName(entry, name), kIOReturnSuccess);
  return name;
}

// Reads a numeric property as a signed 64-bit number, so 16-bit ids come back positive; -1 when
// the property is absent or not a number. Both the key and the fetched value are released here.
SInt64 numberProperty(io_registry_entry_t entry, const char* key) {
  CFStringRef keyString = CFStringCreateWithCString(nullptr, key, kCFStringEncodingASCII);
  CFTypeRef value = IORegistryEntryCreateCFProperty(entry, keyString, nullptr, 0);
  CFRelease(keyString);
  SInt64 number = -1;
  if (value && CFGetTypeID(value) == CFNumberGetTypeID())
    CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &number);
  if (value) CFRelease(value);
  return number;
}

class RegistryTest : public UsbTest {
 protected:
  // The entries of the "IOUSB" plane below the root, parents first.
  std::vector<io_registry_entry_t> planeEntries() {
    // The root and each entry go through keep, so TearDown releases them; only the iterator is
    // released here.
    io_registry_entry_t root = keep(IORegistryGetRootEntry(kIOMasterPortDefault));
    io_iterator_t iterator = 0;
    EXPECT_EQ(IORegistryEntryCreateIterator(root, kIOUSBPlane, kIORegistryIterateRecursively, &iterator),
              kIOReturnSuccess);
    std::vector<io_registry_entry_t> entries;
    while (io_registry_entry_t entry = IOIteratorNext(iterator)) entries.push_back(keep(entry));
    IOObjectRelease(iterator);
    return entries;
  }
};

TEST_F(RegistryTest, PlaneListsEachDeviceBeforeItsInterfaces) {
  plug(kTestProductId, "first");
  plug(kTestProductId + 1, "second");
  std::vector<io_registry_entry_t> entries = planeEntries();
  // Two devices with one interface each give four entries, each device directly followed by its
  // own interface.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(nameOf(entries[0]), "first");
  EXPECT_EQ(nameOf(entries[1]), kIOUSBInterfaceClassName);
  EXPECT_EQ(nameOf(entries[2]), "second");
  EXPECT_EQ(nameOf(entries[3]), kIOUSBInterfaceClassName);
}

TEST_F(RegistryTest, DevicePropertiesTellNameAddressAndLocation) {
  plug(kTestProductId, "first");
  plug(kTestProductId, "second");
  // Both devices share vendor and product, so only their address and location tell them apart.
  std::vector<io_service_t> devices = services(kIOUSBDeviceClassName);
  ASSERT_EQ(devices.size(), 2u);
  for (io_service_t device : devices) {
    EXPECT_EQ(numberProperty(device, "idVendor"), kTestVendorId);
    EXPECT_EQ(numberProperty(device, "idProduct"), kTestProductId);
  }
  EXPECT_NE(numberProperty(devices[0], "USB Address"), numberProperty(devices[1], "USB Address"));
  EXPECT_NE(numberProperty(devices[0], "locationID"), numberProperty(devices[1], "locationID"));
  EXPECT_GT(numberProperty(devices[0], "USB Address"), 0);

  // The product name is read from the full property dictionary rather than as a single property;
  // the 32-byte buffer fits the short name.
  CFMutableDictionaryRef properties = nullptr;
  ASSERT_EQ(IORegistryEntryCreateCFProperties(devices[1], &properties, nullptr, 0), kIOReturnSuccess);
  auto name = static_cast<CFStringRef>(CFDictionaryGetValue(properties, CFSTR("USB Product Name")));
  char text[32] = {};
  ASSERT_TRUE(CFStringGetCString(name, text, sizeof text, kCFStringEncodingMacRoman));
  EXPECT_STREQ(text, "second");
  CFRelease(properties);
}

TEST_F(RegistryTest, LocationOfAPortIsFixed) {
  auto device = std::make_shared<TestDevice>();
  constexpr unsigned kPort = 3;
  // Plugging into a given port returns the location, or 0 when the port is taken or the device is
  // already on the bus; after an unplug the same port gives the same location again.
  std::uint32_t location = VirtualBus::instance().plug(device, kPort);
  EXPECT_NE(location, 0u);
  EXPECT_EQ(VirtualBus::instance().plug(std::make_shared<TestDevice>(), kPort), 0u) << "port taken";
  EXPECT_EQ(VirtualBus::instance().plug(device), 0u) << "already plugged";
  VirtualBus::instance().unplug(*device);
  EXPECT_EQ(VirtualBus::instance().plug(device, kPort), location);
}

TEST_F(RegistryTest, PlugRefusesUnsoundDescriptors) {
  struct Case {
    const char* what;
    std::function<void(DeviceDescriptor&)> spoil;
  };
  // Each case spoils one field of the test device's sound descriptor: 0x80 is endpoint number 0
  // with the IN bit, 0x31 sets bits between the number and the direction bit, and 256 interfaces
  // is one more than a one-byte count holds.
  const Case cases[] = {
      {"no configuration", [](DeviceDescriptor& d) { d.configurations.clear(); }},
      {"endpoint number 0", [](DeviceDescriptor& d) { d.configurations[0].interfaces[0].endpoints[0].address = 0x80; }},
      {"reserved address bits",
       [](DeviceDescriptor& d) { d.configurations[0].interfaces[0].endpoints[0].address = 0x31; }},
      {"packet size 0", [](DeviceDescriptor& d) { d.configurations[0].interfaces[0].endpoints[0].maxPacketSize = 0; }},
      {"address twice", [](DeviceDescriptor& d) { d.configurations[0].interfaces[0].endpoints[1].address = kBulkIn; }},
      {"256 interfaces", [](DeviceDescriptor& d) { d.configurations[0].interfaces.resize(256); }},
  };
  // Serves the spoilt descriptor and answers every request and OUT transfer with an empty reply;
  // it only has to reach plug.
  class SpoiltDevice final : public VirtualDevice {
   public:
    explicit SpoiltDevice(DeviceDescriptor descriptor) : descriptor_(std::move(descriptor)) {}
    const DeviceDescriptor& descriptor() const override { return descriptor_; }
    Reply control(const SetupPacket&, std::span<const std::uint8_t>) override { return {}; }
    Reply dataOut(std::uint8_t, std::span<const std::uint8_t>) override { return {}; }

   private:
    DeviceDescriptor descriptor_;
  };
  for (const Case& c : cases) {
    DeviceDescriptor descriptor = TestDevice().descriptor();
    c.spoil(descriptor);
    EXPECT_EQ(VirtualBus::instance().plug(std::make_shared<SpoiltDevice>(descriptor)), 0u) << c.what;
  }
  // Every refused plug leaves no device service behind.
  EXPECT_TRUE(services(kIOUSBDeviceClassName).empty());
}

TEST_F(RegistryTest, MatchingComparesVendorAndProductNumbers) {
  // Stored as a signed 16-bit number, as matchingTestDevices does, 0x9A5C is -26020; 0x1A5C below
  // differs only in that top bit and must match nothing.
  constexpr std::uint16_t kHighVendorId = 0x9A5C;  // negative as a 16-bit signed number
  plug(kTestProductId, "high", kHighVendorId);
  plug(kTestProductId, "test");
  struct Case {
    std::uint16_t vendor;
    std::uint16_t product;
    const char* expected;  // nullptr: nothing matches
  };
  const Case cases[] = {
      {kHighVendorId, kTestProductId, "high"},
      {kTestVendorId, kTestProductId, "test"},
      {kTestVendorId, kTestProductId + 1, nullptr},
      {0x1A5C, kTestProductId, nullptr},
  };
  for (const Case& c : cases) {
    io_iterator_t iterator = 0;
    ASSERT_EQ(IOServiceGetMatchingServices(kIOMasterPortDefault, matchingTestDevices(c.product, c.vendor), &iterator),
              kIOReturnSuccess);
    // keep ignores 0, so a case with no match adds nothing to release.
    io_service_t service = keep(IOIteratorNext(iterator));
    if (c.expected) {
      EXPECT_EQ(nameOf(service), c.expected);
      // Each expected case matches exactly one device.
      EXPECT_EQ(IOIteratorNext(iterator), 0u);
    } else {
      EXPECT_EQ(service, 0u);
    }
    IOObjectRelease(iterator);
  }
}

TEST_F(RegistryTest, InterfaceServicesMatchByClassAndKnowTheirDevice) {
  plug();
  std::vector<io_service_t> interfaces = services(kIOUSBInterfaceClassName);
  ASSERT_EQ(interfaces.size(), 1u);
  // The interface service carries its device's vendor id as well.
  EXPECT_EQ(numberProperty(interfaces[0], "idVendor"), kTestVendorId);
  IOUSBInterfaceInterface** interface = interfaceInterface(interfaces[0]);
  ASSERT_NE(interface, nullptr);
  UInt16 vendor = 0;
  UInt16 product = 0;
  UInt32 location = 0;
  EXPECT_EQ((*interface)->GetDeviceVendor(interface, &vendor), kIOReturnSuccess);
  EXPECT_EQ((*interface)->GetDeviceProduct(interface, &product), kIOReturnSuccess);
  EXPECT_EQ((*interface)->GetLocationID(interface, &location), kIOReturnSuccess);
  EXPECT_EQ(vendor, kTestVendorId);
  EXPECT_EQ(product, kTestProductId);
  io_service_t device = 0;
  // GetDevice hands back a registry object the test must release, hence keep; its location ID must
  // equal the one the interface reports.
  ASSERT_EQ((*interface)->GetDevice(interface, &device), kIOReturnSuccess);
  keep(device);
  EXPECT_EQ(numberProperty(device, "locationID"), SInt64(location));
}

TEST_F(RegistryTest, PlugInTypeMustFitTheService) {
  plug();
  io_service_t device = services(kIOUSBDeviceClassName).at(0);
  io_service_t interface = services(kIOUSBInterfaceClassName).at(0);
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  // A plug-in type that does not fit the service's class is refused and leaves the out pointer
  // null.
  EXPECT_EQ(IOCreatePlugInInterfaceForService(interface, kIOUSBDeviceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn,
                                              &score),
            kIOReturnUnsupported);
  EXPECT_EQ(plugIn, nullptr);
  EXPECT_EQ(IOCreatePlugInInterfaceForService(device, kIOUSBInterfaceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn,
                                              &score),
            kIOReturnUnsupported);
  ASSERT_EQ(
      IOCreatePlugInInterfaceForService(device, kIOUSBDeviceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn, &score),
      kIOReturnSuccess);
  LPVOID wrong = nullptr;
  // Even a fitting device plug-in refuses the interface interface's ID, and leaves the out pointer
  // null.
  EXPECT_EQ((*plugIn)->QueryInterface(plugIn, CFUUIDGetUUIDBytes(kIOUSBInterfaceInterfaceID), &wrong), E_NOINTERFACE);
  EXPECT_EQ(wrong, nullptr);
  EXPECT_EQ(IODestroyPlugInInterface(plugIn), kIOReturnSuccess);
}

TEST_F(RegistryTest, ServiceThatLeftMakesNoPlugIn) {
  auto device = plug();
  io_service_t service = services(kIOUSBDeviceClassName).at(0);
  // The service stays held through keep after the device leaves: matching no longer finds it and
  // its properties still answer, but no plug-in can be made for it.
  VirtualBus::instance().unplug(*device);
  EXPECT_TRUE(services(kIOUSBDeviceClassName).empty());
  EXPECT_EQ(numberProperty(service, "idProduct"), kTestProductId) << "properties outlive the device";
  IOCFPlugInInterface** plugIn = nullptr;
  SInt32 score = 0;
  EXPECT_EQ(
      IOCreatePlugInInterfaceForService(service, kIOUSBDeviceUserClientTypeID, kIOCFPlugInInterfaceID, &plugIn, &score),
      kIOReturnNoDevice);
}

TEST_F(RegistryTest, ReleasedNamesAreInvalid) {
  plug();
  io_iterator_t iterator = 0;
  ASSERT_EQ(IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBDeviceClassName), &iterator),
            kIOReturnSuccess);
  io_service_t service = IOIteratorNext(iterator);
  ASSERT_NE(service, 0u);
  // IOIteratorNext gave one reference; retain makes two, two releases drop both, and the third
  // release finds the name already gone.
  EXPECT_EQ(IOObjectRetain(service), KERN_SUCCESS);
  EXPECT_EQ(IOObjectRelease(service), KERN_SUCCESS);
  EXPECT_EQ(IOObjectRelease(service), KERN_SUCCESS);
  EXPECT_EQ(IOObjectRelease(service), KERN_INVALID_NAME);
  io_name_t name{};
  // A released name is refused as an argument.
  EXPECT_EQ(IORegistryEntryGetName(service, name), kIOReturnBadArgument);
  // Reset walks the same service again and hands out a fresh name for it.
  IOIteratorReset(iterator);
  io_service_t again = IOIteratorNext(iterator);
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, service) << "a released name is not reused";
  // These two are released by hand since they never went through keep.
  IOObjectRelease(again);
  IOObjectRelease(iterator);
}

TEST_F(RegistryTest, MasterPortComesAndGoes) {
  mach_port_t port = MACH_PORT_NULL;
  // The port is dropped with mach_port_deallocate; a null out pointer is refused.
  ASSERT_EQ(IOMasterPort(bootstrap_port, &port), kIOReturnSuccess);
  EXPECT_NE(port, MACH_PORT_NULL);
  EXPECT_EQ(mach_port_deallocate(mach_task_self(), port), KERN_SUCCESS);
  EXPECT_EQ(IOMasterPort(bootstrap_port, nullptr), kIOReturnBadArgument);
}

}  // namespace
}  // namespace platform::usb::test
