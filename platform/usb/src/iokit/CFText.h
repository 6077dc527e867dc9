// Between CFStrings and UTF-8 std::strings.
#pragma once

#include <string>

#include "CoreFoundation/CFString.h"

namespace platform::usb {

// Empty for NULL.
std::string stringFrom(CFStringRef text);
// A new CFString (the caller releases it).
CFStringRef createString(const std::string& text);

}  // namespace platform::usb
