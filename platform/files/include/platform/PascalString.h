// Conversions between length-prefixed strings and byte strings.
#pragma once

#include <cstddef>
#include <string_view>

#include "MacTypes.h"

namespace platform::files {

// The characters of a length-prefixed string (empty for NULL).
std::string_view pascalText(ConstStr255Param text);

// Writes text as a length-prefixed string into a buffer of capacity bytes
// (length byte included); false, writing nothing, when it does not fit.
bool storePascalText(std::string_view text, unsigned char* buffer, std::size_t capacity);

}  // namespace platform::files
