// The CFString functions.
#include <algorithm>
#include <cstring>

#include "String.h"
#include "TextEncoding.h"

using platform::cf::String;

namespace {

// Largest text a length-prefixed string holds.
constexpr std::size_t kMaxPascalStringBytes = 255;

// Folds only ASCII A to Z. Other letters, non-ASCII ones included, still compare by case under
// kCFCompareCaseInsensitive.
unsigned char foldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

CFTypeID CFStringGetTypeID() { return platform::cf::kStringTypeID; }

// Always reports MacRoman, whatever the process's locale.
CFStringEncoding CFStringGetSystemEncoding() { return kCFStringEncodingMacRoman; }

CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding) {
  // The text runs up to the first NUL, and that NUL is not part of the string.
  return cStr ? String::create(alloc, cStr, encoding) : nullptr;
}

CFStringRef CFStringCreateWithPascalString(CFAllocatorRef alloc, ConstStr255Param pStr, CFStringEncoding encoding) {
  if (!pStr) return nullptr;
  // The first byte gives the length, so at most 255 bytes of text follow it.
  return String::create(alloc, std::string_view(reinterpret_cast<const char*>(pStr + 1), pStr[0]), encoding);
}

CFIndex CFStringGetLength(CFStringRef theString) {
  const String* string = String::from(theString);
  // The length is in UTF-16 units, the value computed when the string was made.
  return string ? string->length() : 0;
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
  const String* string = String::from(theString);
  if (!string || !buffer || bufferSize <= 0) return false;
  std::optional<std::string> bytes = platform::cf::encodeText(string->utf8(), encoding);
  // The buffer needs room for the terminating NUL. A 5-byte encoding fails with bufferSize 5 and
  // succeeds with 6. On failure the buffer is left untouched.
  if (!bytes || bytes->size() >= static_cast<std::size_t>(bufferSize)) return false;
  std::memcpy(buffer, bytes->c_str(), bytes->size() + 1);
  return true;
}

Boolean CFStringGetPascalString(CFStringRef theString, StringPtr buffer, CFIndex bufferSize,
                                CFStringEncoding encoding) {
  const String* string = String::from(theString);
  if (!string || !buffer || bufferSize <= 0) return false;
  std::optional<std::string> bytes = platform::cf::encodeText(string->utf8(), encoding);
  // The buffer takes one length byte plus the text, capped at 255 bytes. For example, 3 bytes of
  // text need a bufferSize of at least 4. No terminator is written.
  if (!bytes || bytes->size() > kMaxPascalStringBytes || bytes->size() >= static_cast<std::size_t>(bufferSize)) {
    return false;
  }
  buffer[0] = static_cast<unsigned char>(bytes->size());
  std::memcpy(buffer + 1, bytes->data(), bytes->size());
  return true;
}

CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                   CFStringCompareFlags compareOptions) {
  const String* a = String::from(theString1);
  const String* b = String::from(theString2);
  // NULL or a non-string sorts before any string, and two such arguments compare equal.
  if (!a || !b) return a ? kCFCompareGreaterThan : b ? kCFCompareLessThan : kCFCompareEqualTo;
  const std::string& left = a->utf8();
  const std::string& right = b->utf8();
  const bool fold = compareOptions & kCFCompareCaseInsensitive;
  // UTF-8 byte order is code point order, so bytes compare directly.
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(left[i]);
    auto y = static_cast<unsigned char>(right[i]);
    if (fold) x = foldAscii(x), y = foldAscii(y);
    if (x != y) return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
  }
  // The strings are equal up to the shorter length, so the shorter one sorts first: "ab" comes
  // before "abc".
  if (left.size() != right.size()) {
    return left.size() < right.size() ? kCFCompareLessThan : kCFCompareGreaterThan;
  }
  return kCFCompareEqualTo;
}
