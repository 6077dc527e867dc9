// Conversions between the string encodings and the UTF-8 that strings keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CoreFoundation/CFString.h"

namespace platform::cf {

// The text of `bytes` in `encoding` as UTF-8; nullopt when a byte sequence is
// not valid in that encoding or the encoding is unknown.
std::optional<std::string> decodeText(std::string_view bytes, CFStringEncoding encoding);
// Well-formed UTF-8 `utf8` in `encoding`; nullopt when a character cannot be
// represented there or the encoding is unknown.
std::optional<std::string> encodeText(std::string_view utf8, CFStringEncoding encoding);

// Reads the code point at `pos` of well-formed UTF-8 and moves `pos` past it.
char32_t nextCodePoint(std::string_view utf8, std::size_t& pos);
// The number of UTF-16 units of well-formed UTF-8.
CFIndex utf16Length(std::string_view utf8);

}  // namespace platform::cf
