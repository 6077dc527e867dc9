// Registry properties as new CoreFoundation objects (the caller releases them).
#pragma once

#include "CoreFoundation/CFDictionary.h"
#include "RegistryEntry.h"

namespace platform::usb {

// A CFNumber or a CFString.
CFTypeRef createPropertyObject(const PropertyValue& value, CFAllocatorRef allocator);
// Every property of `entry`, keyed by CFStrings.
CFMutableDictionaryRef createPropertyDictionary(const RegistryEntry& entry, CFAllocatorRef allocator);

}  // namespace platform::usb
