// Element callbacks that make a collection own its values as objects.
#pragma once

#include "CoreFoundation/CFBase.h"

namespace platform::cf {

inline const void* retainObject(CFAllocatorRef, const void* value) { return CFRetain(value); }
inline void releaseObject(CFAllocatorRef, const void* value) { CFRelease(value); }

}  // namespace platform::cf
