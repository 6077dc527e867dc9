/*
 * Converts registry properties into new CoreFoundation objects. A value becomes a CFString or a
 * CFNumber, and an entry becomes a mutable dictionary keyed by property name.
 */
#include "PropertyObjects.h"

#include "CFText.h"
#include "CoreFoundation/CFNumber.h"

namespace platform::usb {

CFTypeRef createPropertyObject(const PropertyValue& value, CFAllocatorRef allocator) {
  if (const auto* text = std::get_if<std::string>(&value))
    return CFStringCreateWithCString(allocator, text->c_str(), kCFStringEncodingUTF8);
  // Any value that is not a string is a number, and it is stored as a signed 64-bit CFNumber
  // whatever its width.
  std::int64_t number = std::get<NumberProperty>(value).value;
  return CFNumberCreate(allocator, kCFNumberSInt64Type, &number);
}

CFMutableDictionaryRef createPropertyDictionary(const RegistryEntry& entry, CFAllocatorRef allocator) {
  CFMutableDictionaryRef dictionary =
      CFDictionaryCreateMutable(allocator, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  for (const auto& [name, value] : entry.properties()) {
    CFStringRef key = createString(name);
    CFTypeRef object = createPropertyObject(value, allocator);
    // The dictionary retains what it stores, so the loop's own references are dropped below. A
    // failed key or value conversion skips that property.
    if (key && object) CFDictionarySetValue(dictionary, key, object);
    if (object) CFRelease(object);
    if (key) CFRelease(key);
  }
  return dictionary;
}

}  // namespace platform::usb
