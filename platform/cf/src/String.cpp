/*
 * Builds strings from decoded text and keeps them as UTF-8. The UTF-16 length is computed once at
 * construction, so reading the length never rescans the text. Equality and hashing both use the
 * UTF-8 bytes, so equal strings hash alike.
 */
#include "String.h"

#include <functional>
#include <utility>

#include "TextEncoding.h"

namespace platform::cf {

String::String(CFAllocatorRef allocator, std::string utf8)
    : Object(allocator), utf8_(std::move(utf8)), length_(utf16Length(utf8_)) {}

String::String(Immortal immortal, std::string utf8)
    : Object(immortal), utf8_(std::move(utf8)), length_(utf16Length(utf8_)) {}

CFStringRef String::create(CFAllocatorRef allocator, std::string_view bytes, CFStringEncoding encoding) {
  std::optional<std::string> utf8 = decodeText(bytes, encoding);
  // Text that fails to decode gives NULL, and no object is made.
  return utf8 ? new String(allocator, std::move(*utf8)) : nullptr;
}

bool String::equals(const Object& other) const { return utf8_ == static_cast<const String&>(other).utf8_; }

CFHashCode String::hash() const { return std::hash<std::string>{}(utf8_); }

}  // namespace platform::cf
