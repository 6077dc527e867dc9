// The emulated compact camera as a device of the virtual USB bus: one
// configuration with one vendor-specific interface whose endpoints are bulk
// in 0x81, bulk out 0x02 and interrupt in 0x83, in that order (the host's
// pipes 1, 2 and 3). The bus hands it the vendor requests and bulk-out data;
// the camera's answers go back as IN transfers, halts and unplugging.
//
// Plug it in with platform::usb::VirtualBus::instance().plug(...) (the bus
// shares ownership while it is plugged); tests reach the camera's state and
// fault knobs through camera().
#pragma once

#include "platform/usb/VirtualDevice.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact {

class VirtualCompactCamera final : public platform::usb::VirtualDevice {
 public:
  // The model's vendor ID, product ID, product name and manufacturer make
  // the device descriptor. Throws std::invalid_argument as CompactCamera does.
  explicit VirtualCompactCamera(CameraModel model);

  CompactCamera& camera() { return camera_; }

  const platform::usb::DeviceDescriptor& descriptor() const override { return descriptor_; }
  platform::usb::Reply control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> outData) override;
  platform::usb::Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) override;
  void unplugged() override;
  void readStarted(std::uint8_t endpoint, std::size_t length) override;
  void transfersAborted(std::uint8_t endpoint) override;

 private:
  // Carries out what the camera sends with the bus helpers of VirtualDevice.
  class BusLink final : public CameraLink {
   public:
    explicit BusLink(VirtualCompactCamera& device) : device_(device) {}
    void queueIn(std::uint8_t endpoint, std::vector<std::uint8_t> data, platform::clock::Nanoseconds delay) override;
    void clearIn(std::uint8_t endpoint) override;
    void haltEndpoint(std::uint8_t endpoint) override;
    void unplugSelf() override;

   private:
    VirtualCompactCamera& device_;
  };

  const platform::usb::DeviceDescriptor descriptor_;
  BusLink link_;
  CompactCamera camera_;
};

}  // namespace sim::compact
