// An immutable string, kept as well-formed UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "CoreFoundation/CFString.h"
#include "Object.h"

namespace platform::cf {

class String final : public Object {
 public:
  // `utf8` must be well-formed (the CFString functions check text from outside).
  String(CFAllocatorRef allocator, std::string utf8);
  // A constant string.
  String(Immortal immortal, std::string utf8);

  // The string behind a reference, or nullptr when it is not a string.
  static const String* from(CFTypeRef cf) { return objectAs<const String>(cf, kStringTypeID); }
  // A new string of `bytes` in `encoding`, or NULL when they are not valid there.
  static CFStringRef create(CFAllocatorRef allocator, std::string_view bytes, CFStringEncoding encoding);

  CFTypeID typeID() const override { return kStringTypeID; }
  bool equals(const Object& other) const override;
  CFHashCode hash() const override;

  const std::string& utf8() const { return utf8_; }
  CFIndex length() const { return length_; }

 private:
  std::string utf8_;
  CFIndex length_;
};

}  // namespace platform::cf
