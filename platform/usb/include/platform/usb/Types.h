// The USB types that a bus backend and the platform's USB API share:
// descriptors as a device describes itself, the setup packet of a control
// transfer, and the standard request codes (StandardRequestCodes.h). Nothing
// here depends on which backend runs (Bus.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/usb/StandardRequestCodes.h"

namespace platform::usb {

enum class TransferType : std::uint8_t { control = 0, isochronous = 1, bulk = 2, interrupt = 3 };

// Bit 7 of an endpoint address: set for IN (device to host).
constexpr std::uint8_t kEndpointDirectionIn = 0x80;

struct EndpointDescriptor {
  std::uint8_t address = 0;  // number in bits 0-3, kEndpointDirectionIn for IN
  TransferType type = TransferType::bulk;
  std::uint16_t maxPacketSize = 64;  // bytes
  std::uint8_t interval = 0;         // polling interval of interrupt endpoints, in ms
};

struct InterfaceDescriptor {
  std::uint8_t number = 0;
  std::uint8_t alternateSetting = 0;
  std::uint8_t interfaceClass = 0xFF;  // vendor specific
  std::uint8_t interfaceSubClass = 0;
  std::uint8_t interfaceProtocol = 0;
  std::vector<EndpointDescriptor> endpoints;  // endpoint 0 excluded
};

struct ConfigurationDescriptor {
  std::uint8_t value = 1;          // what SET_CONFIGURATION selects
  std::uint8_t attributes = 0x80;  // bus powered
  std::uint8_t maxPower2mA = 50;   // in units of 2 mA
  std::vector<InterfaceDescriptor> interfaces;
};

struct DeviceDescriptor {
  std::uint16_t usbVersionBcd = 0x0200;
  std::uint8_t deviceClass = 0;  // per interface
  std::uint8_t deviceSubClass = 0;
  std::uint8_t deviceProtocol = 0;
  std::uint8_t maxPacketSize0 = 64;  // bytes, endpoint 0
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t deviceVersionBcd = 0x0100;
  std::string manufacturer;
  std::string product;  // the registry's "USB Product Name"
  std::string serialNumber;
  std::vector<ConfigurationDescriptor> configurations;
};

// The eight bytes of a control transfer's setup stage, in host byte order.
struct SetupPacket {
  std::uint8_t bmRequestType = 0;
  std::uint8_t bRequest = 0;
  std::uint16_t wValue = 0;
  std::uint16_t wIndex = 0;
  std::uint16_t wLength = 0;  // bytes of the data stage

  bool isDeviceToHost() const { return (bmRequestType & kRequestDirectionIn) != 0; }
};

}  // namespace platform::usb
