/*
 * Converts between Pascal strings, whose first byte holds the length, and std::string or
 * string_view.
 */
#include "platform/PascalString.h"

#include <algorithm>
#include <cstring>

namespace platform {

constexpr std::size_t kMaxPascalLength = 255;

void setPascal(unsigned char* dest, std::size_t capacity, std::string_view text) {
  if (!dest) return;
  // capacity counts text bytes, not the length byte; 300 characters with capacity 255 store 255.
  std::size_t length = std::min({text.size(), capacity, kMaxPascalLength});
  if (length > 0) std::memmove(dest + 1, text.data(), length);
  dest[0] = static_cast<unsigned char>(length);
}

std::string_view pascalView(ConstStringPtr text) {
  if (!text) return {};
  // The view points into the Pascal string's own bytes, so it is usable only while they live.
  return {reinterpret_cast<const char*>(text + 1), text[0]};
}

std::string pascalToString(ConstStringPtr text) { return std::string(pascalView(text)); }

// A null string compares equal to an empty one.
bool pascalEqual(ConstStringPtr a, ConstStringPtr b) { return pascalView(a) == pascalView(b); }

}  // namespace platform
