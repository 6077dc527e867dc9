// The base of the CoreFoundation subset: scalar types, ranges, and the
// functions that work on any object (retain counting, equality, hashing, type).
//
// Every object is reference counted. A function whose name holds "Create" or
// "Copy" hands the caller a reference that the caller must CFRelease; a "Get"
// function lends a reference that stays valid as long as its owner does.
// Counts are atomic: any thread may retain and release any object.
#pragma once

#include <cstdint>

#include "MacTypes.h"

namespace platform::cf {
class Object;
class Allocator;
class String;
}  // namespace platform::cf

typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFHashCode;
typedef unsigned long CFOptionFlags;
typedef double CFTimeInterval;

typedef const void* CFTypeRef;
typedef const platform::cf::String* CFStringRef;
typedef platform::cf::String* CFMutableStringRef;
typedef const platform::cf::Allocator* CFAllocatorRef;

struct CFRange {
  CFIndex location;
  CFIndex length;
};

inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

typedef CFIndex CFComparisonResult;
enum : CFComparisonResult {
  kCFCompareLessThan = -1,
  kCFCompareEqualTo = 0,
  kCFCompareGreaterThan = 1,
};

// Takes one more reference; NULL is handed back unchanged.
CFTypeRef CFRetain(CFTypeRef cf);
// Drops one reference; the object is freed when the last one goes. NULL is ignored.
void CFRelease(CFTypeRef cf);
// The number of references held; constant objects (CFSTR strings, the
// predefined allocators) report a large fixed number. 0 for NULL.
CFIndex CFGetRetainCount(CFTypeRef cf);
// Strings, numbers and URLs compare by value, other objects by identity.
// False when either is NULL.
Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);
// Objects that are CFEqual have the same hash. 0 for NULL.
CFHashCode CFHash(CFTypeRef cf);
// The object's type, to compare with CFStringGetTypeID() and its kin. 0 for NULL.
CFTypeID CFGetTypeID(CFTypeRef cf);
// The allocator the object was created with (never NULL for an object).
CFAllocatorRef CFGetAllocator(CFTypeRef cf);
