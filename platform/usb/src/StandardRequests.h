// The standard requests of endpoint 0 that the virtual bus answers for its
// devices, and the fields of bmRequestType that select them.
#pragma once

#include <cstdint>

#include "platform/usb/VirtualDevice.h"

namespace platform::usb {

constexpr std::uint8_t kRequestTypeMask = 0x60;
constexpr std::uint8_t kRequestTypeStandard = 0x00;
constexpr std::uint8_t kRequestRecipientMask = 0x1F;
constexpr std::uint8_t kRecipientDevice = 0;
constexpr std::uint8_t kRecipientEndpoint = 2;

constexpr std::uint8_t kGetStatusRequest = 0x00;
constexpr std::uint8_t kClearFeatureRequest = 0x01;
constexpr std::uint8_t kSetFeatureRequest = 0x03;
constexpr std::uint8_t kGetDescriptorRequest = 0x06;
constexpr std::uint8_t kGetConfigurationRequest = 0x08;
constexpr std::uint8_t kSetConfigurationRequest = 0x09;

constexpr std::uint16_t kEndpointHaltFeature = 0;

constexpr bool isStandardRequest(const SetupPacket& setup) {
  return (setup.bmRequestType & kRequestTypeMask) == kRequestTypeStandard;
}
constexpr std::uint8_t requestRecipient(const SetupPacket& setup) {
  return setup.bmRequestType & kRequestRecipientMask;
}

}  // namespace platform::usb
