// The standard requests of a USB device's endpoint 0, as the USB
// standard numbers them: the bRequest codes, the fields of bmRequestType
// that select a standard request and its recipient, and the endpoint-halt
// feature. The one home of these numbers for the host side (the system), the
// bus that answers them for its devices, and the tests of both.
#pragma once

#include <cstdint>

namespace platform::usb {

// bmRequestType: direction in bit 7, type in bits 5-6, recipient in bits 0-4.
constexpr std::uint8_t kRequestDirectionIn = 0x80;  // device to host
constexpr std::uint8_t kRequestTypeMask = 0x60;
constexpr std::uint8_t kRequestTypeStandard = 0x00;
constexpr std::uint8_t kRequestRecipientMask = 0x1F;
constexpr std::uint8_t kRecipientDevice = 0;
constexpr std::uint8_t kRecipientEndpoint = 2;

// bRequest of the standard requests.
constexpr std::uint8_t kGetStatusRequest = 0x00;
constexpr std::uint8_t kClearFeatureRequest = 0x01;
constexpr std::uint8_t kSetFeatureRequest = 0x03;
constexpr std::uint8_t kGetDescriptorRequest = 0x06;
constexpr std::uint8_t kGetConfigurationRequest = 0x08;
constexpr std::uint8_t kSetConfigurationRequest = 0x09;

// wValue of SET_FEATURE and CLEAR_FEATURE to an endpoint: its halt.
constexpr std::uint16_t kEndpointHaltFeature = 0;

}  // namespace platform::usb
