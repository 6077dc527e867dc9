// Immutable integer numbers.
//
// A number keeps its value as a 64-bit signed integer, whatever integer type
// it was created from. Floating-point types are not supported: creating from
// one answers NULL, reading into one answers false.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFBase.h"

namespace platform::cf {
class Number;
}

typedef const platform::cf::Number* CFNumberRef;

typedef CFIndex CFNumberType;
enum : CFNumberType {
  kCFNumberSInt8Type = 1,
  kCFNumberSInt16Type = 2,
  kCFNumberSInt32Type = 3,
  kCFNumberSInt64Type = 4,
  kCFNumberFloat32Type = 5,
  kCFNumberFloat64Type = 6,
  kCFNumberCharType = 7,
  kCFNumberShortType = 8,
  kCFNumberIntType = 9,
  kCFNumberLongType = 10,  // the C type long: 64 bits here
  kCFNumberLongLongType = 11,
  kCFNumberFloatType = 12,
  kCFNumberDoubleType = 13,
  kCFNumberCFIndexType = 14,
};

CFTypeID CFNumberGetTypeID();

// A number from the value of type `theType` at `valuePtr`; NULL for a NULL
// pointer or an unsupported type.
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr);
// Stores the value as `theType` at `valuePtr`. True when it fits; when it does
// not, the low bits are stored and the answer is false. False and nothing
// stored for an unsupported type or NULL arguments.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);
