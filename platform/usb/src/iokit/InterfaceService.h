// One interface of a USB device as a registry service ("IOUSBInterface").
// Fixed once made, except for who has it open and whether it has terminated.
#pragma once

#include <memory>

#include "ExclusiveOpen.h"
#include "RegistryEntry.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

class DeviceService;

class InterfaceService final : public RegistryEntry {
 public:
  InterfaceService(const std::shared_ptr<DeviceService>& device, const InterfaceDescriptor& descriptor);

  const DeviceInfo& deviceInfo() const { return *info_; }
  const std::shared_ptr<const DeviceInfo>& sharedDeviceInfo() const { return info_; }
  const InterfaceDescriptor& descriptor() const { return descriptor_; }
  // The device's service while anyone holds it.
  std::shared_ptr<DeviceService> device() const { return device_.lock(); }
  ExclusiveOpen& exclusive() { return exclusive_; }

 private:
  const std::shared_ptr<const DeviceInfo> info_;
  const InterfaceDescriptor descriptor_;
  // Weak: the device holds its interfaces.
  const std::weak_ptr<DeviceService> device_;
  ExclusiveOpen exclusive_;
};

}  // namespace platform::usb
