/*
 * Builds the registry entry for one interface of a device: the constructor publishes the device's
 * vendor, product and location next to the interface's own descriptor fields as properties, so
 * that matching criteria can pick interfaces by either, and keeps only a weak link back to the
 * device.
 */
#include "InterfaceService.h"

#include "DeviceService.h"
#include "IOKit/usb/USB.h"
#include "PropertyWidths.h"

namespace platform::usb {

namespace {

// Each number carries its field's width in bits, which matching uses when a negative wanted value
// is compared, e.g. 8 bits for bInterfaceClass.
Properties interfaceProperties(const DeviceInfo& info, const InterfaceDescriptor& interface) {
  return Properties{
      {"idVendor", NumberProperty{info.descriptor.vendorId, kWordBits}},
      {"idProduct", NumberProperty{info.descriptor.productId, kWordBits}},
      {"locationID", NumberProperty{info.locationId, kLongBits}},
      {"bInterfaceNumber", NumberProperty{interface.number, kByteBits}},
      {"bInterfaceClass", NumberProperty{interface.interfaceClass, kByteBits}},
      {"bInterfaceSubClass", NumberProperty{interface.interfaceSubClass, kByteBits}},
      {"bInterfaceProtocol", NumberProperty{interface.interfaceProtocol, kByteBits}},
  };
}

}  // namespace

InterfaceService::InterfaceService(const std::shared_ptr<DeviceService>& device, const InterfaceDescriptor& descriptor)
    : RegistryEntry(kIOUSBInterfaceClassName, kIOUSBInterfaceClassName,
                    interfaceProperties(device->info(), descriptor)),
      info_(device->sharedInfo()),
      descriptor_(descriptor),
      device_(device) {}

}  // namespace platform::usb
