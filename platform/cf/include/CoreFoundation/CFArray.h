// Ordered collections of pointer-sized values.
//
// What a value is, is up to the array's callbacks: with kCFTypeArrayCallBacks
// values are objects that the array retains while it holds them; with NULL
// callbacks they are plain pointers. The callbacks receive the array's
// allocator and run on the thread that changes the array. An array is not
// locked: changing it while another thread reads it needs the caller's lock.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFBase.h"

namespace platform::cf {
class Array;
}

typedef const platform::cf::Array* CFArrayRef;
typedef platform::cf::Array* CFMutableArrayRef;

typedef const void* (*CFArrayRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFArrayReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFArrayCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFArrayEqualCallBack)(const void* value1, const void* value2);

// Any member may be NULL. retain is called when a value enters the array and
// its result is what the array stores; release when a value leaves (removed,
// or the array freed). copyDescription is not used.
struct CFArrayCallBacks {
  CFIndex version;
  CFArrayRetainCallBack retain;
  CFArrayReleaseCallBack release;
  CFArrayCopyDescriptionCallBack copyDescription;
  CFArrayEqualCallBack equal;
};

// Retain with CFRetain, release with CFRelease, compare with CFEqual.
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFTypeID CFArrayGetTypeID();

// An immutable array of the `numValues` values at `values`; NULL callbacks
// store the pointers as they are. NULL when numValues is negative, or
// positive with no values.
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
// An empty mutable array. `capacity` is only a hint: the array grows as needed.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity, const CFArrayCallBacks* callBacks);

CFIndex CFArrayGetCount(CFArrayRef theArray);
// The value at `idx`; NULL when the index is outside 0 to count - 1.
const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);

void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value);
// Removes the value at `idx`; nothing when the index is outside the array.
void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx);
void CFArrayRemoveAllValues(CFMutableArrayRef theArray);
// Swaps two values; nothing when either index is outside the array.
void CFArrayExchangeValuesAtIndices(CFMutableArrayRef theArray, CFIndex idx1, CFIndex idx2);
