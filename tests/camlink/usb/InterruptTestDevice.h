// A device of the maker that looks like a compact camera on the bus (bulk in
// 0x81, bulk out 0x02, interrupt in 0x83) and lets a test send any interrupt
// transfer, zero-length ones included, and halt the interrupt endpoint.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/usb/VirtualDevice.h"
#include "tools/CameraCatalogueData.h"

namespace camlink::usbtest {

constexpr UInt8 kInterruptEndpoint = 0x83;

class InterruptTestDevice final : public platform::usb::VirtualDevice {
 public:
  explicit InterruptTestDevice(std::string productName = "Quill", SInt16 product = kProductIDQuill300,
                               UInt16 vendor = kMakerVendorID) {
    using namespace platform::usb;
    descriptor_.vendorId = vendor;
    descriptor_.productId = UInt16(product);
    descriptor_.product = std::move(productName);
    InterfaceDescriptor interface;
    interface.endpoints = {{0x81, TransferType::bulk, 64, 0},
                           {0x02, TransferType::bulk, 64, 0},
                           {kInterruptEndpoint, TransferType::interrupt, 64, 10}};
    ConfigurationDescriptor configuration;
    configuration.interfaces = {interface};
    descriptor_.configurations = {configuration};
  }

  const platform::usb::DeviceDescriptor& descriptor() const override { return descriptor_; }
  platform::usb::Reply control(const platform::usb::SetupPacket& setup,
                               std::span<const std::uint8_t> outData) override {
    std::lock_guard lock(mutex_);
    requests_.push_back({setup, std::vector<UInt8>(outData.begin(), outData.end())});
    return {};
  }
  platform::usb::Reply dataOut(std::uint8_t, std::span<const std::uint8_t>) override { return {}; }
  void endpointHaltChanged(std::uint8_t endpoint, bool halted) override {
    std::lock_guard lock(mutex_);
    if (endpoint == kInterruptEndpoint && !halted) ++haltsCleared_;
  }

  void sendInterrupt(std::vector<UInt8> data) { queueIn(kInterruptEndpoint, std::move(data)); }
  void haltInterrupt() { haltEndpoint(kInterruptEndpoint); }
  int haltsCleared() const {
    std::lock_guard lock(mutex_);
    return haltsCleared_;
  }
  struct Request {
    platform::usb::SetupPacket setup;
    std::vector<UInt8> data;
  };
  // The vendor and class requests received, oldest first.
  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  platform::usb::DeviceDescriptor descriptor_;
  mutable std::mutex mutex_;
  int haltsCleared_ = 0;
  std::vector<Request> requests_;
};

}  // namespace camlink::usbtest
