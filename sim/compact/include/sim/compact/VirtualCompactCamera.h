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

#include "sim/common/BusCamera.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact {

class VirtualCompactCamera final : public sim::common::BusCamera {
 public:
  // The model's vendor ID, product ID, product name and manufacturer make
  // the device descriptor. Throws std::invalid_argument as CompactCamera does.
  explicit VirtualCompactCamera(CameraModel model);

  CompactCamera& camera() { return camera_; }

 private:
  CompactCamera camera_;
};

}  // namespace sim::compact
