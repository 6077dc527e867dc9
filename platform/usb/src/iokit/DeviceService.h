// A USB device on the bus as a registry service ("IOUSBDevice"), with one
// interface service per interface of its first configuration (alternate
// setting 0). Made when the device arrives and fixed afterwards, except for who
// has it open and whether it has terminated.
#pragma once

#include <memory>
#include <vector>

#include "ExclusiveOpen.h"
#include "RegistryEntry.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

class InterfaceService;

class DeviceService final : public RegistryEntry {
 public:
  static std::shared_ptr<DeviceService> make(const DeviceInfo& info);

  // Use make(), which adds the interfaces.
  DeviceService(std::shared_ptr<const DeviceInfo> info, Properties properties);

  const DeviceInfo& info() const { return *info_; }
  const std::shared_ptr<const DeviceInfo>& sharedInfo() const { return info_; }
  const std::vector<std::shared_ptr<InterfaceService>>& interfaces() const { return interfaces_; }
  ExclusiveOpen& exclusive() { return exclusive_; }

 private:
  const std::shared_ptr<const DeviceInfo> info_;
  std::vector<std::shared_ptr<InterfaceService>> interfaces_;  // set by make(), then fixed
  ExclusiveOpen exclusive_;
};

}  // namespace platform::usb
