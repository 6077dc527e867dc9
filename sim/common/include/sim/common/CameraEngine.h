// What a camera engine takes from the bus: control requests, bulk-out data,
// and notice of what the host and the bus did. BusCamera forwards to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/usb/VirtualDevice.h"

namespace sim::common {

class CameraEngine {
 public:
  virtual ~CameraEngine() = default;

  virtual platform::usb::Reply control(const platform::usb::SetupPacket& setup,
                                       std::span<const std::uint8_t> outData) = 0;
  virtual platform::usb::Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) = 0;
  // The host started a read of `length` bytes on IN endpoint `endpoint`.
  virtual void readStarted(std::uint8_t /*endpoint*/, std::size_t /*length*/) {}
  // The host aborted the transfers of `endpoint` (0: the control pipe).
  virtual void transfersAborted(std::uint8_t /*endpoint*/) {}
  virtual void endpointHaltChanged(std::uint8_t /*endpoint*/, bool /*halted*/) {}
  // The camera left the bus.
  virtual void disconnected() {}
};

}  // namespace sim::common
