// Zero-terminated strings on the camera's wire, over the platform's
// bounds-checked little-endian readers and writers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ByteOrder.h"

namespace sim::compact {

// A zero-terminated string of at most `maxChars` characters. With
// `fieldBytes` the string lies in a fixed field of that many bytes, which is
// consumed whole; without, the string and its terminator are consumed.
// Nothing, and the reader failed, when the terminator is missing (within the
// field or the data) or the string is too long.
std::optional<std::string> readCString(platform::LittleEndianReader& reader, std::size_t maxChars,
                                       std::size_t fieldBytes = 0);

// `text` in a field of `fieldBytes` bytes, zero-padded; text that fills the
// field goes without a terminator (as a camera may send a name), longer text
// is cut to the field.
void writeFixedString(platform::LittleEndianWriter& writer, std::string_view text, std::size_t fieldBytes);

}  // namespace sim::compact
