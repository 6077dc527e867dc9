// The two kinds of USB service: a device on the bus and one of its interfaces.
// Both are made when the device arrives and never change afterwards, except
// for who has them open and whether they have terminated.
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
  // A device service with one interface service per interface of its first
  // configuration (alternate setting 0).
  static std::shared_ptr<DeviceService> make(const DeviceInfo& info);

  const DeviceInfo& info() const { return *info_; }
  const std::shared_ptr<const DeviceInfo>& sharedInfo() const { return info_; }
  const std::vector<std::shared_ptr<InterfaceService>>& interfaces() const { return interfaces_; }
  ExclusiveOpen& exclusive() { return exclusive_; }

  DeviceService(std::shared_ptr<const DeviceInfo> info, Properties properties);

 private:
  const std::shared_ptr<const DeviceInfo> info_;
  std::vector<std::shared_ptr<InterfaceService>> interfaces_;  // set by make(), then fixed
  ExclusiveOpen exclusive_;
};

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
