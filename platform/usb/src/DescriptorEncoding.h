// The standard USB wire form of device and configuration descriptors
// (little-endian, the configuration followed by its interfaces and endpoints).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/usb/Types.h"

namespace platform::usb {

constexpr std::uint8_t kDeviceDescriptorType = 1;
constexpr std::uint8_t kConfigurationDescriptorType = 2;
constexpr std::uint8_t kInterfaceDescriptorType = 4;
constexpr std::uint8_t kEndpointDescriptorType = 5;

// Whether the descriptor fits its wire form and is sound: one to 255
// configurations of at most 255 interfaces each, endpoint numbers 1 to 15, no
// control endpoints, packet sizes above 0, and no endpoint address twice in an
// interface.
bool isEncodable(const DeviceDescriptor& device);

// Both expect an encodable descriptor. String indices are 0: the virtual bus
// serves no string descriptors.
std::vector<std::uint8_t> encodeDeviceDescriptor(const DeviceDescriptor& device);
std::vector<std::uint8_t> encodeConfigurationDescriptor(const ConfigurationDescriptor& configuration);

}  // namespace platform::usb
