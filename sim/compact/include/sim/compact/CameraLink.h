// What the camera does to its side of the bus: the link every emulated camera
// shares (sim/common/CameraLink.h).
#pragma once

#include "sim/common/CameraLink.h"

namespace sim::compact {

using CameraLink = sim::common::CameraLink;

}  // namespace sim::compact
