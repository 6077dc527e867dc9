// Comparing the interface IDs that QueryInterface receives.
#pragma once

#include <cstring>

#include "CoreFoundation/CFPlugInCOM.h"

namespace platform::usb {

inline bool isUuid(const CFUUIDBytes& bytes, CFUUIDRef uuid) {
  return uuid && std::memcmp(&bytes, uuid, sizeof bytes) == 0;
}

}  // namespace platform::usb
