// The device object behind an IOUSBDeviceInterface** handle: a caller's view of
// one device service, which it may open exclusively.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ComObject.h"
#include "DeviceService.h"
#include "IOKit/usb/IOUSBLib.h"

namespace platform::usb {

class DeviceClient final : public ComObject<DeviceClient, IOUSBDeviceInterface> {
 public:
  explicit DeviceClient(std::shared_ptr<DeviceService> service);
  // Closes the device when this object has it open.
  ~DeviceClient() override;

 private:
  static HRESULT queryInterface(void* self, REFIID iid, LPVOID* ppv);
  static IOReturn open(void* self);
  static IOReturn close(void* self);
  static IOReturn getVendor(void* self, UInt16* vendor);
  static IOReturn getProduct(void* self, UInt16* product);
  static IOReturn getLocationId(void* self, UInt32* locationId);
  static IOReturn getNumberOfConfigurations(void* self, UInt8* count);
  static IOReturn getConfigurationDescriptor(void* self, UInt8 index, IOUSBConfigurationDescriptorPtr* descriptor);
  static IOReturn setConfiguration(void* self, UInt8 value);
  static IOReturn createInterfaceIterator(void* self, IOUSBFindInterfaceRequest* request, io_iterator_t* iterator);
  static IOReturn deviceRequest(void* self, IOUSBDevRequest* request);
  static IOReturn deviceRequestTO(void* self, IOUSBDevRequestTO* request);

  static IOUSBDeviceInterface table_;
  const std::shared_ptr<DeviceService> service_;
  // Each configuration descriptor as the device gives it, header first; fixed
  // for the object's life, so the pointers handed out stay valid.
  std::vector<std::vector<std::uint8_t>> configurations_;
};

}  // namespace platform::usb
