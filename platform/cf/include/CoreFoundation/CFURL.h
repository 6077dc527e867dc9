// File URLs: absolute file-system paths, as far as bundles need them.
//
// A URL keeps an absolute, lexically normalised POSIX path (a relative path is
// taken against the working directory when the URL is made) and whether it
// names a directory.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFBase.h"

namespace platform::cf {
class Url;
}

typedef const platform::cf::Url* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum : CFURLPathStyle {
  kCFURLPOSIXPathStyle = 0,  // the only style supported
};

CFTypeID CFURLGetTypeID();

// NULL for a NULL or empty path, a path holding a zero byte, or another path style.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory);
// The path, without a trailing slash (except for "/"). NULL for another style.
CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);
// The URL of `pathComponent` inside `url`. NULL when the component is empty or
// holds a "/" or a zero byte.
CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef allocator, CFURLRef url, CFStringRef pathComponent,
                                               Boolean isDirectory);
// Writes the path and a terminating zero into `buffer` of `maxBufLen` bytes;
// false, with `buffer` untouched, when it does not fit. resolveAgainstBase is
// ignored (paths are absolute).
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer, CFIndex maxBufLen);
