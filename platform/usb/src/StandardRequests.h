// How the virtual bus tells the standard requests of endpoint 0, which it
// answers for its devices, from those it hands them (the request codes and
// bmRequestType fields are in platform/usb/Types.h).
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
