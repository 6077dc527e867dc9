// How the virtual bus tells the standard requests of endpoint 0, which it
// answers for its devices, from the requests it hands them.
#pragma once

#include <cstdint>

#include "platform/usb/Types.h"

namespace platform::usb {

constexpr bool isStandardRequest(const SetupPacket& setup) {
  return (setup.bmRequestType & kRequestTypeMask) == kRequestTypeStandard;
}
constexpr std::uint8_t requestRecipient(const SetupPacket& setup) {
  return setup.bmRequestType & kRequestRecipientMask;
}

}  // namespace platform::usb
