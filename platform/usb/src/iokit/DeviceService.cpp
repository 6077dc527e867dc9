/*
 * Builds the registry service for one device. make() copies the DeviceInfo into a shared immutable
 * object and derives the registry properties from it. It then creates one InterfaceService for
 * each alternate-0 interface of the first configuration, passing the device to each. The registry
 * name is the product string, or IOUSBDevice when that string is empty.
 */
#include "DeviceService.h"

#include "IOKit/usb/USB.h"
#include "InterfaceService.h"
#include "PropertyWidths.h"

namespace platform::usb {

namespace {

constexpr const char* kDefaultDeviceName = "IOUSBDevice";

Properties deviceProperties(const DeviceInfo& info) {
  return Properties{
      {"idVendor", NumberProperty{info.descriptor.vendorId, kWordBits}},
      {"idProduct", NumberProperty{info.descriptor.productId, kWordBits}},
      {"USB Product Name", info.descriptor.product},
      {"USB Address", NumberProperty{info.address, kByteBits}},
      {"locationID", NumberProperty{info.locationId, kLongBits}},
  };
}

}  // namespace

DeviceService::DeviceService(std::shared_ptr<const DeviceInfo> info, Properties properties)
    : RegistryEntry(kIOUSBDeviceClassName,
                    info->descriptor.product.empty() ? kDefaultDeviceName : info->descriptor.product,
                    std::move(properties)),
      info_(std::move(info)) {}

std::shared_ptr<DeviceService> DeviceService::make(const DeviceInfo& info) {
  auto device = std::make_shared<DeviceService>(std::make_shared<const DeviceInfo>(info), deviceProperties(info));
  for (const auto& interface : info.descriptor.configurations.front().interfaces)
    if (interface.alternateSetting == 0)
      device->interfaces_.push_back(std::make_shared<InterfaceService>(device, interface));
  return device;
}

}  // namespace platform::usb
