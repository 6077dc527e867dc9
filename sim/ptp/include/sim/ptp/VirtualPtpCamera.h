// The emulated PTP camera as a device of the virtual USB bus: one
// configuration with one still-image interface (class 6, subclass 1,
// protocol 1) whose endpoints are bulk in 0x81, bulk out 0x02 and interrupt
// in 0x83, in that order, with the model's packet sizes.
//
// Plug it in with platform::usb::VirtualBus::instance().plug(...); tests
// reach the camera's state and fault knobs through camera().
#pragma once

#include "sim/common/BusCamera.h"
#include "sim/ptp/PtpCamera.h"

namespace sim::ptp {

class VirtualPtpCamera final : public sim::common::BusCamera {
 public:
  explicit VirtualPtpCamera(PtpCameraModel model = PtpCameraModel());

  PtpCamera& camera() { return camera_; }

 private:
  PtpCamera camera_;
};

}  // namespace sim::ptp
