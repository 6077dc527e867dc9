// An immutable integer number.
#pragma once

#include <cstdint>

#include "CoreFoundation/CFNumber.h"
#include "Object.h"

namespace platform::cf {

// Holds every supported integer type widened to 64 bits. Numbers made from different widths
// therefore compare equal when their values match.
class Number final : public Object {
 public:
  Number(CFAllocatorRef allocator, std::int64_t value) : Object(allocator), value_(value) {}

  static const Number* from(CFTypeRef cf) { return objectAs<const Number>(cf, kNumberTypeID); }

  CFTypeID typeID() const override { return kNumberTypeID; }
  // The cast holds because equals is only called with an object of the same type.
  bool equals(const Object& other) const override { return value_ == static_cast<const Number&>(other).value_; }
  // The hash is the value itself converted to CFHashCode, so equal numbers always hash alike.
  CFHashCode hash() const override { return static_cast<CFHashCode>(value_); }

  std::int64_t value() const { return value_; }

 private:
  std::int64_t value_;
};

}  // namespace platform::cf
