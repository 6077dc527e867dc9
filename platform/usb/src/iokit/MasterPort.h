// The number of the master port, below every object number.
#pragma once

#include "mach/mach.h"

namespace platform::usb {

constexpr mach_port_t kMasterPortName = 0x0B03;
constexpr mach_port_t kTaskPortName = 0x0103;

}  // namespace platform::usb
