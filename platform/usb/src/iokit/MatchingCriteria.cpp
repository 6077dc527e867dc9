/*
 * Turns a matching dictionary into a class name and a list of required properties, then tests
 * registry entries against them. from reads IOProviderClass and passes every other key and value
 * through require; an unsupported key or value clears satisfiable_ instead of failing, so matches
 * then rejects every entry.
 */
#include "MatchingCriteria.h"

#include "CFText.h"
#include "CoreFoundation/CFNumber.h"
#include "IOKit/IOKitLib.h"

namespace platform::usb {

namespace {

// Strings become text properties; numbers are read as signed 64-bit values tagged 64 bits wide;
// any other type, or a number CFNumberGetValue cannot convert exactly, gives nullopt.
std::optional<PropertyValue> propertyFrom(CFTypeRef value) {
  if (CFGetTypeID(value) == CFStringGetTypeID()) return PropertyValue{stringFrom(static_cast<CFStringRef>(value))};
  std::int64_t number = 0;
  if (CFGetTypeID(value) == CFNumberGetTypeID() &&
      CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &number))
    return PropertyValue{NumberProperty{number, 64}};
  return std::nullopt;
}

bool sameValue(const PropertyValue& wanted, const PropertyValue& actual) {
  if (const auto* text = std::get_if<std::string>(&wanted)) {
    const auto* actualText = std::get_if<std::string>(&actual);
    return actualText && *actualText == *text;
  }
  const auto* actualNumber = std::get_if<NumberProperty>(&actual);
  if (!actualNumber) return false;
  std::int64_t value = std::get<NumberProperty>(wanted).value;
  if (value == actualNumber->value) return true;
  // A negative number of a signed type as wide as the property: compare bits.
  std::int64_t lowest = -(std::int64_t(1) << (actualNumber->bits - 1));
  std::int64_t mask = (std::int64_t(1) << actualNumber->bits) - 1;
  return value < 0 && value >= lowest && (value & mask) == actualNumber->value;
}

}  // namespace

std::optional<MatchingCriteria> MatchingCriteria::from(CFDictionaryRef matching) {
  if (!matching || CFGetTypeID(matching) != CFDictionaryGetTypeID()) return std::nullopt;
  // The key is created only for this lookup and released at once; className belongs to the
  // dictionary, so it is not released.
  CFStringRef classKey = CFStringCreateWithCString(nullptr, kIOProviderClassKey, kCFStringEncodingASCII);
  CFTypeRef className = CFDictionaryGetValue(matching, classKey);
  CFRelease(classKey);
  if (!className || CFGetTypeID(className) != CFStringGetTypeID()) return std::nullopt;

  MatchingCriteria criteria;
  criteria.className_ = stringFrom(static_cast<CFStringRef>(className));
  // Visits every pair, IOProviderClass included, which require skips.
  CFDictionaryApplyFunction(
      matching,
      [](const void* key, const void* value, void* context) {
        static_cast<MatchingCriteria*>(context)->require(key, value);
      },
      &criteria);
  return criteria;
}

void MatchingCriteria::require(const void* key, const void* value) {
  if (CFGetTypeID(key) != CFStringGetTypeID()) {
    satisfiable_ = false;
    return;
  }
  std::string name = stringFrom(static_cast<CFStringRef>(key));
  if (name == kIOProviderClassKey) return;
  std::optional<PropertyValue> wanted = propertyFrom(value);
  if (!wanted)
    satisfiable_ = false;
  else
    required_.emplace_back(std::move(name), std::move(*wanted));
}

bool MatchingCriteria::matches(const RegistryEntry& entry) const {
  if (!satisfiable_ || entry.className() != className_) return false;
  for (const auto& [key, wanted] : required_) {
    const PropertyValue* actual = entry.property(key);
    if (!actual || !sameValue(wanted, *actual)) return false;
  }
  return true;
}

}  // namespace platform::usb
