/*
 * Reads and writes zero-terminated strings on the camera's wire, over the platform's
 * bounds-checked little-endian reader and writer.
 */
#include "WireStrings.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace sim::compact {

std::optional<std::string> readCString(platform::LittleEndianReader& reader, std::size_t maxChars,
                                       std::size_t fieldBytes) {
  // The search runs on a copy, so the real reader moves only once the string is known to be good.
  platform::LittleEndianReader probe = reader;
  std::span<const std::uint8_t> field = probe.view(fieldBytes == 0 ? probe.remaining() : fieldBytes);
  auto terminator = std::find(field.begin(), field.end(), std::uint8_t(0));
  std::size_t length = std::size_t(terminator - field.begin());
  if (!probe.ok() || terminator == field.end() || length > maxChars) {
    reader.skip(reader.remaining() + 1);  // fails the reader for good
    return std::nullopt;
  }
  // For "AB\0" in an 8-byte field the result is "AB" and all 8 bytes are consumed; with no field,
  // only the 3 bytes of "AB\0" are consumed.
  reader.skip(fieldBytes == 0 ? length + 1 : fieldBytes);
  return std::string(field.begin(), terminator);
}

void writeFixedString(platform::LittleEndianWriter& writer, std::string_view text, std::size_t fieldBytes) {
  // Text longer than the field is cut, and the loop below pads shorter text with zeros.
  std::size_t used = std::min(text.size(), fieldBytes);
  writer.bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), used));
  for (std::size_t i = used; i < fieldBytes; ++i) writer.u8(0);
}

}  // namespace sim::compact
