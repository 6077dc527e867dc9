/*
 * Serializes PTP strings and length-prefixed u16 and u32 arrays through WireWriter's byte
 * appenders. It also decodes PTP strings from a LittleEndianReader and overwrites a little-endian
 * u32 inside bytes already written.
 */
#include "Wire.h"

#include <algorithm>

namespace sim::ptp {

namespace {
constexpr std::size_t kMaxStringChars = 254;
}

void WireWriter::string(const std::string& text) {
  if (text.empty()) {
    u8(0);
    return;
  }
  std::size_t chars = std::min(text.size(), kMaxStringChars);
  // The count includes the terminator, so "abc" gives count 4 followed by the units 'a', 'b', 'c',
  // 0. 254 characters give the largest count, 255.
  u8(std::uint8_t(chars + 1));
  // Each char becomes one unit holding its byte value, so a multi-byte UTF-8 character takes
  // several units.
  for (std::size_t i = 0; i < chars; ++i) u16(std::uint8_t(text[i]));
  u16(0);
}

void WireWriter::u16Array(const std::vector<std::uint16_t>& values) {
  u32(std::uint32_t(values.size()));
  for (std::uint16_t value : values) u16(value);
}

void WireWriter::u32Array(const std::vector<std::uint32_t>& values) {
  u32(std::uint32_t(values.size()));
  for (std::uint32_t value : values) u32(value);
}

std::optional<std::string> readPtpString(platform::LittleEndianReader& reader) {
  std::uint8_t count = reader.u8();
  if (!reader.ok()) return std::nullopt;
  std::string text;
  for (std::uint8_t i = 0; i < count; ++i) {
    std::uint16_t unit = reader.u16();
    if (!reader.ok()) return std::nullopt;
    if (unit == 0) {
      // Units after the terminator are skipped, so the reader ends past the whole string. For
      // example, count 4 with the zero at i = 2 skips 2 bytes.
      reader.skip(2u * (count - i - 1u));
      return reader.ok() ? std::optional<std::string>(text) : std::nullopt;
    }
    text.push_back(char(unit & 0xFF));
  }
  return text;
}

void patchU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  // Testing offset first keeps size - offset from wrapping below zero.
  if (offset > bytes.size() || bytes.size() - offset < 4) return;
  for (int i = 0; i < 4; ++i) bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

}  // namespace sim::ptp
