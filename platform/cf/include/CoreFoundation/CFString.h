// Immutable strings of Unicode text.
//
// Text is kept as UTF-8 bytes. It enters and leaves in one of the encodings
// below; creating from bytes that are not valid in the given encoding, or
// reading out text that the target encoding cannot represent, fails (NULL or
// false) rather than altering the text. Lengths and ranges count UTF-16 units.
//
// Encodings:
// - kCFStringEncodingMacRoman: the 8-bit Roman character set of the platform,
//   each byte 0x80-0xFF mapped to its Unicode character (the system encoding).
// - kCFStringEncodingASCII and kCFStringEncodingNonLossyASCII: bytes 0x00-0x7F
//   only; the second is accepted as a synonym for 7-bit text (no escapes).
// - kCFStringEncodingUTF8: well-formed UTF-8.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFBase.h"

typedef UInt32 CFStringEncoding;
enum : CFStringEncoding {
  kCFStringEncodingMacRoman = 0,
  kCFStringEncodingASCII = 0x0600,
  kCFStringEncodingNonLossyASCII = 0x0BFF,
  kCFStringEncodingUTF8 = 0x08000100,
};

typedef CFOptionFlags CFStringCompareFlags;
enum : CFStringCompareFlags {
  // Letters A-Z and a-z compare equal regardless of case.
  kCFCompareCaseInsensitive = 1,
};

namespace platform::cf {
// The one immortal string for a text (UTF-8); used by CFSTR.
CFStringRef constantString(const char* utf8);
}  // namespace platform::cf

// A constant string from a literal (UTF-8): never freed, the same object for
// the same text; retain and release are harmless.
#define CFSTR(literal)                                                               \
  ([]() -> CFStringRef {                                                             \
    static const CFStringRef constant = platform::cf::constantString("" literal ""); \
    return constant;                                                                 \
  }())

CFTypeID CFStringGetTypeID();

// The encoding of text for the user interface: kCFStringEncodingMacRoman.
CFStringEncoding CFStringGetSystemEncoding();

// From a zero-terminated string; NULL when cStr is NULL or not valid in `encoding`.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding);
// From a length-prefixed string (length byte, then the bytes).
CFStringRef CFStringCreateWithPascalString(CFAllocatorRef alloc, ConstStr255Param pStr, CFStringEncoding encoding);

// Number of UTF-16 units.
CFIndex CFStringGetLength(CFStringRef theString);

// Writes the text and a terminating zero into `buffer` of `bufferSize` bytes.
// False, with `buffer` untouched, when the text and its zero do not fit or the
// encoding cannot represent the text.
Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);
// Writes a length byte and the text into `buffer` of `bufferSize` bytes (at
// most 256). False, with `buffer` untouched, when the text is longer than 255
// bytes, does not fit, or cannot be represented.
Boolean CFStringGetPascalString(CFStringRef theString, StringPtr buffer, CFIndex bufferSize, CFStringEncoding encoding);

// Orders by Unicode code points; kCFCompareCaseInsensitive folds ASCII letters.
CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2, CFStringCompareFlags compareOptions);
