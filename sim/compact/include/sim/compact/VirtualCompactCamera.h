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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/common/BusCamera.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact {

class VirtualCompactCamera final : public sim::common::BusCamera {
 public:
  // The model's vendor ID, product ID, product name and manufacturer make
  // the device descriptor. Throws std::invalid_argument as CompactCamera does.
  explicit VirtualCompactCamera(CameraModel model);

  CompactCamera& camera() { return camera_; }

  // For tests: runs `action` once, as the host starts a read when the
  // command in progress is one of `messageIds` with `reads` bulk-in reads
  // started since it came (a download's data flowing, an upload's blocks
  // answered). It runs before the camera hears of that read, on the thread
  // that starts it, so the transfer goes no further until `action` returns:
  // the test acts at a known point of it. Takes the place of any watchReads
  // watcher.
  void actAtRead(std::vector<std::uint32_t> messageIds, std::size_t reads, std::function<void()> action);

 private:
  CompactCamera camera_;
};

}  // namespace sim::compact
