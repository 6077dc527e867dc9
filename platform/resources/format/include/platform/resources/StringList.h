// The 'STR#' string list in its classic byte layout: a big-endian u16 count,
// then that many Pascal strings one after the other.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::resources {

constexpr std::size_t kMaxStringListCount = 32767;

// Throws std::invalid_argument for a string longer than 255 bytes or more than
// kMaxStringListCount strings.
std::vector<UInt8> encodeStringList(const std::vector<std::string>& strings);

// String `index` (1-based) of a list, without its length byte; nullopt when
// the index is outside 1...count or the list ends before that string does.
std::optional<std::span<const UInt8>> stringListItem(std::span<const UInt8> list, int index);

}  // namespace platform::resources
