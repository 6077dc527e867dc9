// The properties of a typical model and the builders of property shapes.
#include "sim/ptp/PtpProperty.h"

namespace sim::ptp {

// Factory default and current start equal. The form flag and its lists stay as PropertyDesc
// initialises them.
PropertyDesc numberProperty(std::uint16_t code, std::uint16_t dataType, std::int64_t value, bool writable) {
  PropertyDesc desc;
  desc.code = code;
  desc.dataType = dataType;
  desc.writable = writable;
  desc.factoryDefault = value;
  desc.current = value;
  return desc;
}

// Builds on numberProperty, then switches to enumeration form and wraps each allowed number as a
// property value. The values keep the order given, which encodePropDesc sends unchanged.
PropertyDesc enumProperty(std::uint16_t code, std::uint16_t dataType, std::int64_t value,
                          std::vector<std::int64_t> allowed, bool writable) {
  PropertyDesc desc = numberProperty(code, dataType, value, writable);
  desc.formFlag = kFormEnumeration;
  for (std::int64_t v : allowed) desc.allowedValues.emplace_back(v);
  return desc;
}

// Like enumProperty but in range form. Minimum, maximum and step are stored as numbers, and
// encodePropDesc sends them in that order.
PropertyDesc rangeProperty(std::uint16_t code, std::uint16_t dataType, std::int64_t value, std::int64_t minimum,
                           std::int64_t maximum, std::int64_t step, bool writable) {
  PropertyDesc desc = numberProperty(code, dataType, value, writable);
  desc.formFlag = kFormRange;
  desc.range = {minimum, maximum, step};
  return desc;
}

// The value is copied into the factory default before it is moved into current, so both hold the
// same text.
PropertyDesc stringProperty(std::uint16_t code, std::string value, bool writable) {
  PropertyDesc desc;
  desc.code = code;
  desc.dataType = kTypeString;
  desc.writable = writable;
  desc.factoryDefault = value;
  desc.current = std::move(value);
  return desc;
}

// Elements are kept as 32-bit numbers whatever the array's element type; encodeValue later writes
// only as many bytes per element as the type's width.
PropertyDesc arrayProperty(std::uint16_t code, std::uint16_t dataType, std::vector<std::uint32_t> value,
                           bool writable) {
  PropertyDesc desc;
  desc.code = code;
  desc.dataType = dataType;
  desc.writable = writable;
  desc.factoryDefault = value;
  desc.current = std::move(value);
  return desc;
}

// Lays an ImageType out as six elements: main height, main width and main format, then the same
// three for the sub image.
std::vector<std::uint32_t> imageTypeElements(const ImageType& type) {
  return {type.mainHeight, type.mainWidth, type.mainFormat, type.subHeight, type.subWidth, type.subFormat};
}

namespace {

// Each character becomes one element and a 0 ends the list, so Owner gives six elements.
std::vector<std::uint32_t> ownerBytes(const std::string& name) {
  std::vector<std::uint32_t> bytes(name.begin(), name.end());
  bytes.push_back(0);
  return bytes;
}

PropertyDesc imageTypes() {
  const ImageType kTypes[] = {{1, 0, 1536, 2048}, {6, 0, 1536, 2048}, {11, 0, 480, 640}, {16, 6, 1536, 2048}};
  // Read-only, starting at the first type's six elements as both default and current.
  PropertyDesc desc = arrayProperty(kPropImageTypes, kTypeArrayUInt32, imageTypeElements(kTypes[0]), false);
  // Enumeration form is set after arrayProperty, so each of the four types' six-element arrays,
  // the first included, is listed as an allowed value.
  desc.formFlag = kFormEnumeration;
  for (const ImageType& type : kTypes) desc.allowedValues.emplace_back(imageTypeElements(type));
  return desc;
}

}  // namespace

std::vector<PropertyDesc> defaultProperties() {
  // The aliases stand for type codes in the table below; other types, such as kTypeInt16 and the
  // array types, keep their full constant names.
  constexpr std::uint16_t u8 = kTypeUInt8, u16 = kTypeUInt16, u32 = kTypeUInt32, i8 = kTypeInt8;
  // Each entry gives code, type and starting value. Enumerations list their allowed values, and
  // ranges give minimum, maximum and step. Calls without a final flag take the default writability
  // declared for the builder. Enumeration values such as 0xF8 in an unsigned one-byte type are
  // stored as written. The event emulate mode, which CameraState::emulateMode reads through
  // number(), ranges from 0 to 7 and starts at 1. The image data sizes property holds 19 fixed
  // numbers, and both block-size properties start at 0x8000.
  std::vector<PropertyDesc> p = {
      enumProperty(kPropBuzzer, u8, 1, {0, 1}),
      rangeProperty(kPropBatteryKind, u16, 2, 0, 5, 1, false),
      rangeProperty(kPropBatteryStatus, u32, 1, 0, 3, 1, false),
      numberProperty(kPropCaptureMode, u8, 0, true),
      enumProperty(kPropCompQuality, u8, 3, {2, 3, 5}),
      enumProperty(kPropFullViewFileFormat, u8, 1, {1, 2}),
      enumProperty(kPropImageSize, u8, 0, {0, 1, 2}),
      numberProperty(kPropSelfTimer, u16, 0, true),
      enumProperty(0xD00A, u8, 0, {0, 1, 2}),                       // strobe
      numberProperty(0xD00B, u8, 1, true),                          // beep
      enumProperty(0xD00C, u8, 0, {0, 1, 2, 3}),                    // exposure mode
      numberProperty(0xD00D, u8, 0, true),                          // image mode
      numberProperty(0xD00E, u8, 0, true),                          // drive mode
      numberProperty(0xD00F, u8, 0, true),                          // electronic zoom
      enumProperty(0xD010, u8, 0, {0, 1, 2}),                       // metering
      enumProperty(0xD011, u8, 0, {0, 1, 2}),                       // AF distance
      enumProperty(0xD012, u16, 0x3001, {0x3000, 0x3001, 0x3002}),  // focus point
      enumProperty(0xD013, u8, 0, {0, 1, 2, 3, 4, 5, 6}),           // white balance
      numberProperty(0xD014, u8, 0, true),                          // slow shutter
      numberProperty(0xD015, u8, 0, true),                          // AF mode
      numberProperty(0xD016, u8, 0, true),                          // image stabilisation
      enumProperty(0xD017, i8, 0, {-2, 0, 2}),                      // contrast
      enumProperty(0xD018, i8, 0, {-2, 0, 2}),                      // colour gain
      enumProperty(0xD019, i8, 0, {-2, 0, 2}),                      // sharpness
      numberProperty(0xD01A, i8, 0, true),                          // sensitivity
      numberProperty(0xD01B, u16, 0, true),                         // parameter set
      enumProperty(0xD01C, u16, 0x48, {0x40, 0x48, 0x50, 0x58}),    // ISO
      enumProperty(0xD01D, u16, 0x28, {0x20, 0x28, 0x30, 0x38}),    // Av
      enumProperty(0xD01E, u16, 0x48, {0x40, 0x48, 0x50}),          // Tv
      enumProperty(0xD01F, u8, 0, {0xF8, 0, 0x08}),                 // exposure compensation
      enumProperty(0xD020, u8, 0, {0, 0x08}),                       // flash compensation
      numberProperty(0xD021, u8, 0, true),                          // AEB compensation
      numberProperty(0xD023, u16, 0x20, false),                     // Av open
      numberProperty(0xD024, u16, 0x50, false),                     // Av max
      numberProperty(0xD025, u16, 100, false),                      // focal length
      numberProperty(0xD026, u16, 300, false),                      // tele
      numberProperty(0xD027, u16, 100, false),                      // wide
      numberProperty(0xD028, u16, 10, false),                       // denominator
      enumProperty(kPropTransferMode, u16, 0, {0, 1, 2, 3}),
      rangeProperty(kPropZoomPosition, u16, 0, 0, 8, 1),
      imageTypes(),
      arrayProperty(kPropThumbnailFrame, kTypeArrayUInt32, {120, 0, 160, 0}, false),
      numberProperty(kPropMaxSendBlock, u32, 0x8000, false),
      numberProperty(kPropMaxReceiveBlock, u32, 0x8000, false),
      numberProperty(kPropFirmwareVersion, u32, 0x01000000, false),
      stringProperty(kPropModelName, "", false),
      arrayProperty(kPropOwnerName, kTypeArrayUInt8, ownerBytes("Owner"), true),
      numberProperty(kPropClock, u32, 0, true),
      enumProperty(kPropCameraOutput, u8, 0, {0, 1, 2}),
      numberProperty(0xD037, u16, 0x20, false),         // displayed Av
      numberProperty(0xD038, kTypeInt16, 0x20, false),  // Av open (apex)
      numberProperty(0xD039, u16, 0, true),             // electronic zoom size
      numberProperty(0xD03A, u16, 0, true),             // spot metering position
      numberProperty(0xD03B, u16, 0x50, false),         // displayed Av max
      numberProperty(0xD03C, u16, 0x50, false),         // Av max (apex)
      numberProperty(kPropEZoomStartPosition, u16, 0, true),
      numberProperty(0xD03E, u16, 300, false),  // focal length of tele
      numberProperty(0xD03F, u16, 0, false),    // electronic zoom size of tele
      enumProperty(0xD040, u16, 0, {0, 1, 2}),  // photo effect
      enumProperty(0xD041, u16, 0, {0, 1}),     // AF light
      enumProperty(0xD042, u16, 0, {0, 1, 2}),  // flash quantity
      numberProperty(0xD043, u16, 0, false),    // rotation angle
      enumProperty(kPropRotationSense, u16, 0, {0, 1}),
      rangeProperty(kPropEventEmulateMode, u16, 1, 0, 7, 1),
      numberProperty(kPropFunctionSwitch41, u16, 0, false),
      numberProperty(kPropFunctionSwitch40, u16, 0, false),
      arrayProperty(kPropImageDataSizes, kTypeArrayUInt32,
                    {2400000, 1400000, 1100000, 1200000, 600000, 1500000, 900000, 700000, 800000, 400000, 800000,
                     500000, 400000, 450000, 200000, 6000000, 1000000, 600000, 350000},
                    false),
      numberProperty(kPropModelId, u32, 0x03370000, false),
      enumProperty(kPropNullPacket, u8, 1, {0, 1}),
  };
  // Each call builds and returns a fresh list.
  return p;
}

}  // namespace sim::ptp
