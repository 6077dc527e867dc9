// Key-value collections.
//
// Keys are told apart by the key callbacks' equal and hash (objects compared
// by value with kCFTypeDictionaryKeyCallBacks; plain pointers by identity when
// those are NULL). Retain and release callbacks run as keys and values enter
// and leave. A dictionary is not locked: changing it while another thread
// reads it needs the caller's lock.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFBase.h"

namespace platform::cf {
class Dictionary;
}

typedef const platform::cf::Dictionary* CFDictionaryRef;
typedef platform::cf::Dictionary* CFMutableDictionaryRef;

typedef const void* (*CFDictionaryRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFDictionaryReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFDictionaryCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFDictionaryEqualCallBack)(const void* value1, const void* value2);
typedef CFHashCode (*CFDictionaryHashCallBack)(const void* value);
typedef void (*CFDictionaryApplierFunction)(const void* key, const void* value, void* context);

// Any member may be NULL; copyDescription is not used.
struct CFDictionaryKeyCallBacks {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
  CFDictionaryHashCallBack hash;
};

struct CFDictionaryValueCallBacks {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
};

// Keys and values that are objects: retained, compared with CFEqual, hashed with CFHash.
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

CFTypeID CFDictionaryGetTypeID();

// An empty mutable dictionary; `capacity` is only a hint.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict);
// The value for `key`, or NULL when the key is absent.
const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key);
// Adds the pair, or replaces the value of an equal key already present (that
// key object stays; the old value is released).
void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value);
// Calls `applier` once per pair, in no particular order; the dictionary must
// not change meanwhile.
void CFDictionaryApplyFunction(CFDictionaryRef theDict, CFDictionaryApplierFunction applier, void* context);
