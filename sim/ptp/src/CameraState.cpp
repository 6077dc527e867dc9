/*
 * Builds the emulated camera's working state from a model and answers the small lookups its
 * operations rely on. The model's properties, customize items and built-in capture and viewfinder
 * images are copied in. The camera clock is a stored seconds value plus the platform time passed
 * since it was set. Changed property codes are collected for the host to read.
 */
#include "CameraState.h"

#include <algorithm>

namespace sim::ptp {

namespace {

// Bytes that begin and end like a JPEG file.
Bytes jpegLike(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  // The byte pattern wraps modulo 256: with seed 0x10, byte 1 is 0x2F. The four marker bytes then
  // overwrite both ends.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(seed + i * 31);
  bytes[0] = 0xFF;
  bytes[1] = 0xD8;
  bytes[size - 2] = 0xFF;
  bytes[size - 1] = 0xD9;
  return bytes;
}

}  // namespace

CameraState::CameraState(PtpCameraModel m)
    : model(std::move(m)), clockSetAt(platform::clock::now()), inPipe(kBulkInEndpoint, model.bulkPacketBytes) {
  for (const PropertyDesc& desc : model.properties) properties[desc.code] = desc;
  // The model name wins over whatever value the property list gave.
  if (PropertyDesc* name = property(kPropModelName)) name->current = name->factoryDefault = model.modelName;
  capture.thumbnail = std::make_shared<const Bytes>(jpegLike(5000, 0x10));
  capture.fullViewBytes = 12000;
  capture.makeFullView = [] { return jpegLike(12000, 0x20); };
  capture.viewFinderFrames = {jpegLike(3000, 0x30), jpegLike(3100, 0x40)};
  for (std::size_t i = 0; i < model.customizeKinds.size(); ++i) {
    // Wire IDs start at 1, so kind index 0 is item 1.
    customizeItems[std::uint32_t(i + 1)] = model.customizeKinds[i].item;
  }
}

std::uint32_t CameraState::currentClock() const {
  platform::clock::Nanoseconds now = platform::clock::now();
  // If the platform time is earlier than the set time, the clock holds still. Partial seconds are
  // dropped: 2.5 s passed adds 2.
  platform::clock::Nanoseconds elapsed = now > clockSetAt ? now - clockSetAt : 0;
  return clockSeconds + std::uint32_t(elapsed / platform::clock::kNanosecondsPerSecond);
}

void CameraState::setClock(std::uint32_t seconds) {
  clockSeconds = seconds;
  clockSetAt = platform::clock::now();
}

PropertyDesc* CameraState::property(std::uint16_t code) {
  auto it = properties.find(code);
  return it == properties.end() ? nullptr : &it->second;
}

std::int64_t CameraState::number(std::uint16_t code) const {
  auto it = properties.find(code);
  if (it == properties.end()) return 0;
  // A missing property or a text or array value reads as 0.
  const auto* value = std::get_if<std::int64_t>(&it->second.current);
  return value ? *value : 0;
}

void CameraState::markChanged(std::uint16_t code) {
  // Each code is listed once, in the order it was first marked.
  if (std::find(changedProperties.begin(), changedProperties.end(), code) == changedProperties.end()) {
    changedProperties.push_back(code);
  }
}

std::vector<std::uint16_t> CameraState::propertyCodes() const {
  std::vector<std::uint16_t> codes;
  for (const auto& [code, desc] : properties) codes.push_back(code);
  return codes;
}

}  // namespace sim::ptp
