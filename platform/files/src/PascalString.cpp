/*
 * Converts between length-prefixed byte strings and string views.
 */
#include "platform/PascalString.h"

#include <cstring>

namespace platform::files {

std::string_view pascalText(ConstStr255Param text) {
  if (text == nullptr) return {};
  return std::string_view(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool storePascalText(std::string_view text, unsigned char* buffer, std::size_t capacity) {
  // Room is needed for the length byte as well, so a 3-byte text requires a capacity of 4.
  if (text.size() > 255 || text.size() + 1 > capacity) return false;
  buffer[0] = static_cast<unsigned char>(text.size());
  std::memcpy(buffer + 1, text.data(), text.size());
  return true;
}

}  // namespace platform::files
