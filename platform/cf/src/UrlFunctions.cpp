// The CFURL functions.
#include <cstring>

#include "String.h"
#include "Url.h"

using platform::cf::String;
using platform::cf::Url;

CFTypeID CFURLGetTypeID() { return platform::cf::kUrlTypeID; }

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory) {
  const String* path = String::from(filePath);
  // Only POSIX paths are accepted; any other style, or a filePath that is not a String, answers
  // NULL.
  if (!path || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  return Url::create(allocator, path->utf8(), isDirectory);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle) {
  const Url* url = Url::from(anURL);
  if (!url || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  // The path comes back as a new UTF-8 string made with the URL's own allocator.
  return String::create(CFGetAllocator(anURL), url->path().native(), kCFStringEncodingUTF8);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef allocator, CFURLRef url, CFStringRef pathComponent,
                                               Boolean isDirectory) {
  const Url* base = Url::from(url);
  const String* component = String::from(pathComponent);
  // The component must be non-empty and free of '/'. Url::create then makes the joined path
  // absolute and normalises it.
  if (!base || !component || component->utf8().empty() || component->utf8().find('/') != std::string::npos) {
    return nullptr;
  }
  return Url::create(allocator, base->path() / component->utf8(), isDirectory);
}

// The second parameter is ignored.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  const Url* object = Url::from(url);
  if (!object || !buffer || maxBufLen <= 0) return false;
  const std::string& path = object->path().native();
  // The path and its terminating zero must both fit: a 5-byte path needs maxBufLen of at least 6.
  // Otherwise the call answers false and leaves the buffer untouched.
  if (path.size() >= static_cast<std::size_t>(maxBufLen)) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}
