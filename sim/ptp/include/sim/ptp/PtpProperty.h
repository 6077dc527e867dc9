// A device property of the emulated PTP camera: its data type, whether the
// host may write it, its factory default and current value and its form
// (none, a range, or a list of allowed values), as the camera describes it in
// its DevicePropDesc dataset.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sim/ptp/PtpCodes.h"

namespace sim::ptp {

// A value in the form its data type takes: a number for the integer types
// (INT8 to UINT32), the text for STR, the elements for the array types
// (without the wire's count word; each element keeps the low bytes of its
// width).
using PropertyValue = std::variant<std::int64_t, std::string, std::vector<std::uint32_t>>;

struct PropertyRange {
  PropertyValue minimum;
  PropertyValue maximum;
  PropertyValue step;
};

struct PropertyDesc {
  std::uint16_t code = 0;
  std::uint16_t dataType = kTypeUInt8;
  bool writable = true;  // GetSet 1
  PropertyValue factoryDefault = std::int64_t{0};
  PropertyValue current = std::int64_t{0};
  std::uint8_t formFlag = kFormNone;
  PropertyRange range;                       // formFlag kFormRange
  std::vector<PropertyValue> allowedValues;  // formFlag kFormEnumeration
};

// Builders for the usual shapes.
PropertyDesc numberProperty(std::uint16_t code, std::uint16_t dataType, std::int64_t value, bool writable);
PropertyDesc enumProperty(std::uint16_t code, std::uint16_t dataType, std::int64_t value,
                          std::vector<std::int64_t> allowed, bool writable = true);
PropertyDesc rangeProperty(std::uint16_t code, std::uint16_t dataType, std::int64_t value, std::int64_t minimum,
                           std::int64_t maximum, std::int64_t step, bool writable = true);
PropertyDesc stringProperty(std::uint16_t code, std::string value, bool writable);
PropertyDesc arrayProperty(std::uint16_t code, std::uint16_t dataType, std::vector<std::uint32_t> value, bool writable);

// One supported image type of property 0xD02C: the pair of camera format
// codes (main image and the one recorded beside it) and the main image's
// dimensions.
struct ImageType {
  std::uint32_t mainFormat = 1;
  std::uint32_t subFormat = 0;
  std::uint32_t mainHeight = 1536;
  std::uint32_t mainWidth = 2048;
  std::uint32_t subHeight = 0;
  std::uint32_t subWidth = 0;
};

// The elements of one image-type value of 0xD02C (six words after the count).
std::vector<std::uint32_t> imageTypeElements(const ImageType& type);

// The properties of a typical model: buzzer, battery, the release
// parameters with their allowed values, image types, thumbnail frame,
// transfer sizes, firmware, model name, owner name, clock, function
// switches, image data sizes, model ID, event emulate mode and null packet.
std::vector<PropertyDesc> defaultProperties();

}  // namespace sim::ptp
