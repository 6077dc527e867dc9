// Pascal strings to and from std::string for the camlink tests.
#pragma once

#include <string>
#include <string_view>

#include "MacTypes.h"

namespace camlink::testing {

inline std::string text(ConstStringPtr pstring) {
  return std::string(reinterpret_cast<const char*>(pstring + 1), pstring[0]);
}

// A Str255 holding `chars` (at most 255 of them).
struct PString {
  explicit PString(std::string_view chars) {
    bytes[0] = UInt8(chars.size());
    chars.copy(reinterpret_cast<char*>(bytes + 1), 255);
  }
  Str255 bytes{};
};

}  // namespace camlink::testing
