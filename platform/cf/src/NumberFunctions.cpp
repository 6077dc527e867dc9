// The CFNumber functions: integers of every width, in and out.
#include <cstring>
#include <limits>
#include <optional>

#include "Number.h"

using platform::cf::Number;

namespace {

// How an integer number type is laid out in the caller's memory.
struct IntegerLayout {
  // loadInteger and storeInteger handle 1, 2 and 4 bytes separately and treat any other width as 8
  // bytes.
  std::size_t bytes;
  bool isSigned;
};

template <class T>
constexpr IntegerLayout layoutOf() {
  return {sizeof(T), std::numeric_limits<T>::is_signed};
}

// Maps a CFNumberType to its size and signedness. Any type not listed, such as the floating-point
// ones, gives nullopt, and CFNumberCreate and CFNumberGetValue then refuse it.
std::optional<IntegerLayout> integerLayout(CFNumberType type) {
  switch (type) {
    case kCFNumberSInt8Type:
      return layoutOf<SInt8>();
    case kCFNumberSInt16Type:
      return layoutOf<SInt16>();
    case kCFNumberSInt32Type:
      return layoutOf<SInt32>();
    case kCFNumberSInt64Type:
      return layoutOf<SInt64>();
    case kCFNumberCharType:
      return layoutOf<char>();
    case kCFNumberShortType:
      return layoutOf<short>();
    case kCFNumberIntType:
      return layoutOf<int>();
    case kCFNumberLongType:
      // The width of long depends on the platform, so the layout is taken from the type rather
      // than written in.
      return layoutOf<long>();
    case kCFNumberLongLongType:
      return layoutOf<long long>();
    case kCFNumberCFIndexType:
      return layoutOf<CFIndex>();
    default:
      return std::nullopt;
  }
}

template <class T>
std::int64_t load(const void* from) {
  // memcpy places no alignment requirement on the caller's pointer.
  T value;
  std::memcpy(&value, from, sizeof value);
  // Unsigned values widen without sign extension. A stored uint8 of 200 loads as 200, not -56.
  return static_cast<std::int64_t>(value);
}

std::int64_t loadInteger(const void* from, IntegerLayout layout) {
  switch (layout.bytes) {
    case 1:
      return layout.isSigned ? load<std::int8_t>(from) : load<std::uint8_t>(from);
    case 2:
      return layout.isSigned ? load<std::int16_t>(from) : load<std::uint16_t>(from);
    case 4:
      return layout.isSigned ? load<std::int32_t>(from) : load<std::uint32_t>(from);
    default:
      return load<std::int64_t>(from);
  }
}

// Stores the low bits of `value`; true when they hold all of it.
template <class T>
bool store(std::int64_t value, void* to) {
  const auto stored = static_cast<T>(value);
  std::memcpy(to, &stored, sizeof stored);
  // The round trip detects a loss even though the low bits are always written. 300 stored as uint8
  // becomes 44, which widens back to 44, not 300, so the result is false. -1 stored as uint8
  // becomes 255 and is also false.
  return static_cast<std::int64_t>(stored) == value;
}

bool storeInteger(std::int64_t value, void* to, IntegerLayout layout) {
  switch (layout.bytes) {
    case 1:
      return layout.isSigned ? store<std::int8_t>(value, to) : store<std::uint8_t>(value, to);
    case 2:
      return layout.isSigned ? store<std::int16_t>(value, to) : store<std::uint16_t>(value, to);
    case 4:
      return layout.isSigned ? store<std::int32_t>(value, to) : store<std::uint32_t>(value, to);
    default:
      return store<std::int64_t>(value, to);
  }
}

}  // namespace

CFTypeID CFNumberGetTypeID() { return platform::cf::kNumberTypeID; }

CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr) {
  const std::optional<IntegerLayout> layout = integerLayout(theType);
  // An unsupported type or a NULL source pointer gives NULL instead of a number.
  if (!layout || !valuePtr) return nullptr;
  return new Number(allocator, loadInteger(valuePtr, *layout));
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
  const Number* object = Number::from(number);
  const std::optional<IntegerLayout> layout = integerLayout(theType);
  if (!object || !layout || !valuePtr) return false;
  // The caller's buffer is written even when the value does not fit; the result tells whether it
  // was exact.
  return storeInteger(object->value(), valuePtr, *layout);
}
