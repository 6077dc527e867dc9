// The datasets the camera sends and takes: DeviceInfo, StorageInfo,
// ObjectInfo, the vendor's ObjectInfoEx entries, DevicePropDesc and property
// values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ObjectStore.h"
#include "sim/ptp/PtpCameraModel.h"

namespace sim::ptp {

// Bytes of one ObjectInfoEx entry on the wire.
constexpr std::size_t kObjectInfoExBytes = 28;
constexpr std::size_t kObjectInfoExNameBytes = 13;

Bytes encodeDeviceInfo(const PtpCameraModel& model, const std::vector<std::uint16_t>& propertyCodes);
Bytes encodeStorageInfo(const ObjectStore& store, const StorageSpec& storage, std::uint32_t imageBytes);
Bytes encodeObjectInfo(const ObjectRecord& object);
void appendObjectInfoEx(Bytes& out, const ObjectRecord& object);
Bytes encodePropDesc(const PropertyDesc& desc);
Bytes encodeValue(std::uint16_t dataType, const PropertyValue& value);
// A value sent by the host, exactly the size its type takes; nullopt otherwise.
std::optional<PropertyValue> decodeValue(std::uint16_t dataType, std::span<const std::uint8_t> data);

// What the host learns of an object: the ObjectInfoEx attribute byte, and the
// vendor attribute word (the same bits).
std::uint8_t attributesOf(const ObjectRecord& object);

// "YYYYMMDDThhmmss" and local seconds since 1970, both ways; 0 for a string
// that is not of that form.
std::uint32_t secondsOfDate(const std::string& date);
std::string dateOfSeconds(std::uint32_t seconds);

}  // namespace sim::ptp
