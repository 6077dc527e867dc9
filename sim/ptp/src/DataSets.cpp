/*
 * Encodes the datasets the camera sends and decodes the property values it receives, all
 * little-endian. Device, storage and object data come from the model, the object store and each
 * ObjectRecord. encodePropDesc builds on encodeValue, which shares its width rules (widthOf,
 * isArray) with decodeValue, so both directions agree. secondsOfDate and dateOfSeconds convert
 * between date strings and seconds, and appendObjectInfoEx uses the former for its date field.
 */
#include "DataSets.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "Wire.h"
#include "platform/ByteOrder.h"

namespace sim::ptp {

Bytes encodeDeviceInfo(const PtpCameraModel& model, const std::vector<std::uint16_t>& propertyCodes) {
  Bytes out;
  WireWriter w(out);
  w.u16(model.standardVersion);
  w.u32(model.vendorExtensionId);
  w.u16(model.vendorExtensionVersion);
  w.string(model.vendorExtensionDesc);
  w.u16(model.functionalMode);
  w.u16Array(model.operations);
  w.u16Array(model.events);
  // The property codes come from the caller, not the model, so the list follows whatever
  // properties the caller passes.
  w.u16Array(propertyCodes);
  w.u16Array(model.captureFormats);
  w.u16Array(model.imageFormats);
  w.string(model.manufacturer);
  w.string(model.modelName);
  w.string(model.deviceVersion);
  w.string(model.serialNumber);
  return out;
}

Bytes encodeStorageInfo(const ObjectStore& store, const StorageSpec& storage, std::uint32_t imageBytes) {
  Bytes out;
  WireWriter w(out);
  std::uint64_t free = store.freeBytes(storage.id);
  // The count of further images is free space divided by one image's size. For example, 10,000,000
  // free bytes at 2,400,000 per image gives 4. A size of 0 gives 0, and the count is capped to 32
  // bits.
  std::uint64_t images = imageBytes == 0 ? 0 : free / imageBytes;
  w.u16(storage.storageType);
  w.u16(storage.fileSystemType);
  w.u16(storage.accessCapability);
  w.u64(storage.capacity);
  w.u64(free);
  w.u32(std::uint32_t(std::min<std::uint64_t>(images, 0xFFFFFFFF)));
  w.string(storage.description);
  w.string(storage.label);
  return out;
}

Bytes encodeObjectInfo(const ObjectRecord& object) {
  Bytes out;
  WireWriter w(out);
  // Formats 0x3801 through 0x3810 count as images and get fixed pixel fields of 2048 × 1536 at 24
  // bits; all other formats write zeros there.
  bool image = object.format >= 0x3801 && object.format <= 0x3810;
  w.u32(object.storageId);
  w.u16(object.format);
  w.u16(object.readOnly ? 1 : 0);
  w.u32(std::uint32_t(object.dataSize()));
  // object.thumbnail must point to a buffer, which may be empty. An empty thumbnail writes format
  // 0, size 0 and zero dimensions; otherwise the fields say Exif JPEG at 160 × 120.
  w.u16(object.thumbnail->empty() ? 0 : kFormatExifJpeg);
  w.u32(std::uint32_t(object.thumbnail->size()));
  w.u32(object.thumbnail->empty() ? 0 : 160);
  w.u32(object.thumbnail->empty() ? 0 : 120);
  w.u32(image ? 2048 : 0);
  w.u32(image ? 1536 : 0);
  w.u32(image ? 24 : 0);
  w.u32(object.parent);
  w.u16(object.associationType);
  w.u32(0);  // association description
  w.u32(0);  // sequence number
  w.string(object.name);
  // The capture date fills both date fields, and the last string is left empty.
  w.string(object.captureDate);
  w.string(object.captureDate);
  w.string("");
  return out;
}

std::uint8_t attributesOf(const ObjectRecord& object) {
  std::uint8_t attributes = object.isFolder() ? kAttributeFolder : 0;
  // Folders never carry the archive bit, even when the record has it set.
  if (!object.isFolder() && object.archive) attributes |= kAttributeArchive;
  if (object.readOnly) attributes |= kAttributeReadOnly;
  return attributes;
}

void appendObjectInfoEx(Bytes& out, const ObjectRecord& object) {
  WireWriter w(out);
  w.u32(object.handle);
  w.u16(object.format);
  w.u8(attributesOf(object));
  w.u32(std::uint32_t(object.dataSize()));
  w.u32(secondsOfDate(object.captureDate));
  // The entry is 4 + 2 + 1 + 4 + 4 + 13 = 28 bytes. The name is cut to 12 bytes and zero-padded,
  // so it always ends in a zero.
  std::uint8_t name[kObjectInfoExNameBytes] = {};
  std::copy_n(object.name.begin(), std::min(object.name.size(), kObjectInfoExNameBytes - 1), name);
  w.bytes(name);
}

namespace {

std::size_t widthOf(std::uint16_t dataType) {
  // Only the low 12 bits pick the width, so an array type gets its element's width. Codes 1 and 2
  // take one byte, 3 and 4 take two, 5 and 6 take four, and anything else gives 0.
  switch (dataType & 0x0FFF) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
    case 6:
      return 4;
    default:
      return 0;
  }
}

// The string type is ruled out explicitly before the 0x4000 bit is taken to mark an array.
bool isArray(std::uint16_t dataType) { return dataType != kTypeString && (dataType & 0x4000) != 0; }

}  // namespace

Bytes encodeValue(std::uint16_t dataType, const PropertyValue& value) {
  Bytes out;
  WireWriter w(out);
  if (dataType == kTypeString) {
    w.string(std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string());
    return out;
  }
  std::size_t width = widthOf(dataType);
  auto put = [&](std::uint64_t v) {
    // Writes the low width bytes, lowest first, so -2 in a one-byte type goes out as 0xFE.
    for (std::size_t i = 0; i < width; ++i) w.u8(std::uint8_t(v >> (8 * i)));
  };
  if (isArray(dataType)) {
    const auto* elements = std::get_if<std::vector<std::uint32_t>>(&value);
    // A value of the wrong kind writes a count of 0, and a type of width 0 writes the count but no
    // element bytes.
    w.u32(elements ? std::uint32_t(elements->size()) : 0);
    if (elements) {
      for (std::uint32_t e : *elements) put(e);
    }
    return out;
  }
  const auto* number = std::get_if<std::int64_t>(&value);
  put(number ? std::uint64_t(*number) : 0);
  return out;
}

std::optional<PropertyValue> decodeValue(std::uint16_t dataType, std::span<const std::uint8_t> data) {
  platform::LittleEndianReader reader(data);
  if (dataType == kTypeString) {
    std::optional<std::string> text = readPtpString(reader);
    // The string must use every byte sent; any trailing bytes reject it.
    if (!text || reader.remaining() != 0) return std::nullopt;
    return PropertyValue(*text);
  }
  std::size_t width = widthOf(dataType);
  if (width == 0) return std::nullopt;
  auto get = [&]() {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t(reader.u8()) << (8 * i);
    return v;
  };
  if (isArray(dataType)) {
    std::uint32_t count = reader.u32();
    // Exactly count × width bytes must follow the count; for example, a 3-element 16-bit array
    // needs 6.
    if (!reader.ok() || reader.remaining() != std::size_t(count) * width) return std::nullopt;
    std::vector<std::uint32_t> elements;
    for (std::uint32_t i = 0; i < count; ++i) elements.push_back(std::uint32_t(get()));
    return PropertyValue(std::move(elements));
  }
  if (data.size() != width) return std::nullopt;
  std::uint64_t raw = get();
  bool isSigned = (dataType & 1) != 0;
  std::int64_t number = std::int64_t(raw);
  // Odd type codes are signed. A one-byte 0xF8 has its top bit set, so 248 − 256 gives −8.
  if (isSigned && width < 8 && (raw >> (8 * width - 1)) != 0) number -= std::int64_t(1) << (8 * width);
  return PropertyValue(number);
}

Bytes encodePropDesc(const PropertyDesc& desc) {
  Bytes out;
  WireWriter w(out);
  w.u16(desc.code);
  w.u16(desc.dataType);
  w.u8(desc.writable ? 1 : 0);
  auto value = [&](const PropertyValue& v) {
    Bytes encoded = encodeValue(desc.dataType, v);
    w.bytes(encoded);
  };
  value(desc.factoryDefault);
  value(desc.current);
  w.u8(desc.formFlag);
  // Range form adds minimum, maximum and step, and enumeration form adds a 16-bit count and then
  // each value. Any other flag adds nothing.
  if (desc.formFlag == kFormRange) {
    value(desc.range.minimum);
    value(desc.range.maximum);
    value(desc.range.step);
  } else if (desc.formFlag == kFormEnumeration) {
    w.u16(std::uint16_t(desc.allowedValues.size()));
    for (const PropertyValue& v : desc.allowedValues) value(v);
  }
  return out;
}

std::uint32_t secondsOfDate(const std::string& date) {
  // Only the exact 15-character form, with T at index 8 and digits everywhere else, is read.
  // Anything else, or an impossible calendar day, gives 0.
  if (date.size() != 15 || date[8] != 'T') return 0;
  for (std::size_t i = 0; i < 15; ++i) {
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(date[i]))) return 0;
  }
  auto field = [&](std::size_t at, std::size_t n) { return std::stoi(date.substr(at, n)); };
  using namespace std::chrono;
  year_month_day day{year{field(0, 4)}, month{unsigned(field(4, 2))}, std::chrono::day{unsigned(field(6, 2))}};
  if (!day.ok()) return 0;
  // Fields are added with no time zone, so 20040101T030000 gives 1072915200 + 10800 = 1072926000.
  auto seconds = sys_days{day}.time_since_epoch() + hours{field(9, 2)} + minutes{field(11, 2)} +
                 std::chrono::seconds{field(13, 2)};
  return std::uint32_t(duration_cast<std::chrono::seconds>(seconds).count());
}

std::string dateOfSeconds(std::uint32_t seconds) {
  using namespace std::chrono;
  sys_seconds moment{std::chrono::seconds{seconds}};
  // Splitting at the day boundary gives the date and the time of day, so 1072926000 turns back
  // into 20040101T030000.
  sys_days days = floor<std::chrono::days>(moment);
  year_month_day day{days};
  hh_mm_ss time{moment - days};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02d", int(day.year()), unsigned(day.month()),
                unsigned(day.day()), int(time.hours().count()), int(time.minutes().count()),
                int(time.seconds().count()));
  return text;
}

}  // namespace sim::ptp
