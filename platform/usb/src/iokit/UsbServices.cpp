/*
 * Builds the registry entries for a USB device that has arrived. The device service takes its
 * properties from the device descriptor and its bus position. One interface service is made per
 * interface of the first configuration with alternate setting 0. The device and its interfaces
 * share one copy of the DeviceInfo, and each interface points back to the device only weakly.
 */
#include "UsbServices.h"

#include "IOKit/usb/USB.h"

namespace platform::usb {

namespace {

constexpr unsigned kByteBits = 8;
constexpr unsigned kWordBits = 16;
constexpr unsigned kLongBits = 32;
constexpr const char* kDefaultDeviceName = "IOUSBDevice";

// Tags a value with the width of its USB field, which matching uses to compare negative values by
// their bits.
NumberProperty number(std::int64_t value, unsigned bits) { return NumberProperty{value, bits}; }

Properties deviceProperties(const DeviceInfo& info) {
  return Properties{
      {"idVendor", number(info.descriptor.vendorId, kWordBits)},
      {"idProduct", number(info.descriptor.productId, kWordBits)},
      {"USB Product Name", info.descriptor.product},
      {"USB Address", number(info.address, kByteBits)},
      {"locationID", number(info.locationId, kLongBits)},
  };
}

Properties interfaceProperties(const DeviceInfo& info, const InterfaceDescriptor& interface) {
  // Interfaces repeat the device's vendor, product and location, so criteria on those can match
  // interfaces too.
  return Properties{
      {"idVendor", number(info.descriptor.vendorId, kWordBits)},
      {"idProduct", number(info.descriptor.productId, kWordBits)},
      {"locationID", number(info.locationId, kLongBits)},
      {"bInterfaceNumber", number(interface.number, kByteBits)},
      {"bInterfaceClass", number(interface.interfaceClass, kByteBits)},
      {"bInterfaceSubClass", number(interface.interfaceSubClass, kByteBits)},
      {"bInterfaceProtocol", number(interface.interfaceProtocol, kByteBits)},
  };
}

}  // namespace

// The name is the product string, or "IOUSBDevice" when the descriptor has none.
DeviceService::DeviceService(std::shared_ptr<const DeviceInfo> info, Properties properties)
    : RegistryEntry(kIOUSBDeviceClassName, info->descriptor.product.empty() ? kDefaultDeviceName : info->descriptor.product,
                    std::move(properties)),
      info_(std::move(info)) {}

std::shared_ptr<DeviceService> DeviceService::make(const DeviceInfo& info) {
  auto shared = std::make_shared<const DeviceInfo>(info);
  auto device = std::make_shared<DeviceService>(shared, deviceProperties(info));
  for (const auto& interface : info.descriptor.configurations.front().interfaces)
    if (interface.alternateSetting == 0)
      device->interfaces_.push_back(std::make_shared<InterfaceService>(device, interface));
  return device;
}

InterfaceService::InterfaceService(const std::shared_ptr<DeviceService>& device,
                                   const InterfaceDescriptor& descriptor)
    : RegistryEntry(kIOUSBInterfaceClassName, kIOUSBInterfaceClassName,
                    interfaceProperties(device->info(), descriptor)),
      info_(device->sharedInfo()),
      descriptor_(descriptor),
      device_(device) {}

}  // namespace platform::usb
