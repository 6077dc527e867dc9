// What an emulated camera does to its side of the bus. The bus adapter
// (BusCamera) carries it out on the virtual bus; tests of a camera engine
// alone record it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/usb/InBytes.h"

namespace sim::common {

class CameraLink {
 public:
  virtual ~CameraLink() = default;

  // Queues one IN transfer on `endpoint`, visible to the host after `delay`
  // on the platform clock; the host reads it in one or more reads.
  virtual void queueIn(std::uint8_t endpoint, platform::usb::InBytes data, platform::clock::Nanoseconds delay) = 0;
  // Drops every IN transfer still queued on `endpoint`.
  virtual void clearIn(std::uint8_t endpoint) = 0;
  // Halts `endpoint` until the host clears the halt.
  virtual void haltEndpoint(std::uint8_t endpoint) = 0;
  // Leaves the bus, as a cable pulled out.
  virtual void unplugSelf() = 0;
};

}  // namespace sim::common
