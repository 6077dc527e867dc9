/*
 * Turns a device descriptor and each of its configurations into the bytes USB sends on the wire.
 * Callers run isEncodable first, because the encoders cast counts and lengths straight into their
 * byte and 16-bit fields. encodeDeviceDescriptor writes the fixed 18 bytes.
 * encodeConfigurationDescriptor writes the 9-byte configuration header, then each interface's 9
 * bytes followed by 7 bytes per endpoint, in stored order. The helpers derive wTotalLength and
 * bNumInterfaces.
 */
#include "DescriptorEncoding.h"

#include <set>

#include "LittleEndianWriter.h"

namespace platform::usb {

namespace {

constexpr std::uint8_t kDeviceDescriptorBytes = 18;
constexpr std::uint8_t kConfigurationDescriptorBytes = 9;
constexpr std::uint8_t kInterfaceDescriptorBytes = 9;
constexpr std::uint8_t kEndpointDescriptorBytes = 7;
// The largest count a one-byte descriptor field can hold.
constexpr std::size_t kMaxByteCount = 0xFF;
// The low nibble of an endpoint address is its number; kEndpointDirectionIn marks IN, and the
// other bits must stay clear.
constexpr std::uint8_t kEndpointNumberMask = 0x0F;

std::size_t encodedLength(const ConfigurationDescriptor& configuration) {
  std::size_t length = kConfigurationDescriptorBytes;
  // For example, one interface with two endpoints gives 9 + 9 + 2 * 7 = 32 bytes.
  for (const auto& interface : configuration.interfaces)
    length += kInterfaceDescriptorBytes + interface.endpoints.size() * kEndpointDescriptorBytes;
  return length;
}

// bNumInterfaces counts interfaces, not their alternate settings.
std::size_t interfaceCount(const ConfigurationDescriptor& configuration) {
  // Alternate settings share an interface number, so interfaces (0 alt 0, 0 alt 1, 1) count as 2.
  std::set<std::uint8_t> numbers;
  for (const auto& interface : configuration.interfaces) numbers.insert(interface.number);
  return numbers.size();
}

bool isSound(const ConfigurationDescriptor& configuration) {
  // With at most 255 interfaces of at most 30 endpoints each, every count
  // fits its byte and the total length its 16 bits.
  if (configuration.interfaces.size() > kMaxByteCount) return false;
  for (const auto& interface : configuration.interfaces) {
    std::set<std::uint8_t> addresses;
    for (const auto& endpoint : interface.endpoints) {
      std::uint8_t number = endpoint.address & kEndpointNumberMask;
      // Address 0x81 passes as IN endpoint 1, while 0x91 fails because bit 4 is neither number nor
      // direction.
      bool unusedBits = (endpoint.address & ~(kEndpointNumberMask | kEndpointDirectionIn)) != 0;
      if (number == 0 || unusedBits || endpoint.type == TransferType::control || endpoint.maxPacketSize == 0)
        return false;
      // The set holds whole addresses, so 0x01 and 0x81 may both appear in one interface: same
      // number, opposite directions.
      if (!addresses.insert(endpoint.address).second) return false;
    }
  }
  return true;
}

}  // namespace

bool isEncodable(const DeviceDescriptor& device) {
  // bNumConfigurations is one byte, and a device with none has nothing to encode.
  if (device.configurations.empty() || device.configurations.size() > kMaxByteCount) return false;
  for (const auto& configuration : device.configurations)
    if (!isSound(configuration)) return false;
  return true;
}

std::vector<std::uint8_t> encodeDeviceDescriptor(const DeviceDescriptor& device) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kDeviceDescriptorBytes);
  LittleEndianWriter out(bytes);
  out.u8(kDeviceDescriptorBytes);
  out.u8(kDeviceDescriptorType);
  out.u16(device.usbVersionBcd);
  out.u8(device.deviceClass);
  out.u8(device.deviceSubClass);
  out.u8(device.deviceProtocol);
  out.u8(device.maxPacketSize0);
  out.u16(device.vendorId);
  out.u16(device.productId);
  out.u16(device.deviceVersionBcd);
  out.u8(0);  // iManufacturer
  out.u8(0);  // iProduct
  out.u8(0);  // iSerialNumber
  // Fits its byte because isEncodable allows at most 255 configurations.
  out.u8(std::uint8_t(device.configurations.size()));
  return bytes;
}

std::vector<std::uint8_t> encodeConfigurationDescriptor(const ConfigurationDescriptor& configuration) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(encodedLength(configuration));
  LittleEndianWriter out(bytes);
  out.u8(kConfigurationDescriptorBytes);
  out.u8(kConfigurationDescriptorType);
  // At most 9 + 255 * (9 + 30 * 7) = 55854 bytes, so the cast keeps the whole length.
  out.u16(std::uint16_t(encodedLength(configuration)));
  out.u8(std::uint8_t(interfaceCount(configuration)));
  out.u8(configuration.value);
  out.u8(0);  // iConfiguration
  out.u8(configuration.attributes);
  out.u8(configuration.maxPower2mA);
  for (const auto& interface : configuration.interfaces) {
    out.u8(kInterfaceDescriptorBytes);
    out.u8(kInterfaceDescriptorType);
    out.u8(interface.number);
    out.u8(interface.alternateSetting);
    // Distinct addresses with numbers 1 to 15 in two directions keep this at 30 or fewer.
    out.u8(std::uint8_t(interface.endpoints.size()));
    out.u8(interface.interfaceClass);
    out.u8(interface.interfaceSubClass);
    out.u8(interface.interfaceProtocol);
    out.u8(0);  // iInterface
    for (const auto& endpoint : interface.endpoints) {
      out.u8(kEndpointDescriptorBytes);
      out.u8(kEndpointDescriptorType);
      out.u8(endpoint.address);
      out.u8(std::uint8_t(endpoint.type));
      out.u16(endpoint.maxPacketSize);
      out.u8(endpoint.interval);
    }
  }
  return bytes;
}

}  // namespace platform::usb
