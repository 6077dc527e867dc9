// Small helpers between Pascal strings (a length byte, then the characters)
// and C++ strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "MacTypes.h"

namespace platform {

// Stores `text` into `dest`, which holds at most `capacity` characters (and at
// most 255) after its length byte; longer text is cut. `text` may lie in dest.
void setPascal(unsigned char* dest, std::size_t capacity, std::string_view text);

template <std::size_t N>
void setPascal(unsigned char (&dest)[N], std::string_view text) {
  static_assert(N >= 1);
  setPascal(dest, N - 1, text);
}

// The characters of a Pascal string (empty for nullptr), valid while it is.
std::string_view pascalView(ConstStringPtr text);
std::string pascalToString(ConstStringPtr text);
// Same length and same bytes; nullptr equals the empty string.
bool pascalEqual(ConstStringPtr a, ConstStringPtr b);

}  // namespace platform
