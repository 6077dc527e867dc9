/*
 * Converts between CFStrings and MacRoman byte strings, and uses that conversion to read and write
 * the text tags. The 'text' tag carries raw bytes and the 'cfst' tag carries a CFStringRef.
 * `macRomanOf` and `newCFString` do all the conversions, and the tag routines add the size checks
 * and ownership rules around them.
 */
#include "TextData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "MacErrors.h"

namespace platform::controls {

std::optional<std::string> macRomanOf(CFStringRef text) {
  if (!text) return std::string();
  // Allows one byte for each character plus the terminating zero that CFStringGetCString writes.
  std::vector<char> buffer(std::size_t(CFStringGetLength(text)) + 1);
  if (!CFStringGetCString(text, buffer.data(), CFIndex(buffer.size()), kCFStringEncodingMacRoman)) return std::nullopt;
  return std::string(buffer.data());
}

CFStringRef newCFString(std::string_view macRoman) {
  // The view need not end in a zero byte, so a terminated copy is made for the C-string call.
  std::string chars(macRoman);
  return CFStringCreateWithCString(nullptr, chars.c_str(), kCFStringEncodingMacRoman);
}

bool isTextTag(ResType tag) { return tag == kControlEditTextCFStringTag || tag == kControlEditTextTextTag; }

OSErr textFromData(ResType tag, Size size, const void* data, std::string& text) {
  if (tag == kControlEditTextTextTag) {
    // Any size of zero or more is accepted. A zero size with no data sets an empty text.
    if (size < 0 || (size > 0 && !data)) return errDataSizeMismatch;
    text.assign(static_cast<const char*>(data), std::size_t(size));
    return noErr;
  }
  // For 'cfst', the data points at a CFStringRef, so the size must be exactly that of one.
  if (size != sizeof(CFStringRef) || !data) return errDataSizeMismatch;
  auto chars = macRomanOf(*static_cast<const CFStringRef*>(data));
  if (!chars) return paramErr;
  text = std::move(*chars);
  return noErr;
}

OSErr textToData(ResType tag, std::string_view text, Size room, void* buffer, Size* size) {
  if (tag == kControlEditTextTextTag) {
    *size = Size(text.size());
    // `size` always reports the full length, while only as much as `room` allows is copied, with a
    // negative room taken as 0. For example, 10 bytes of text with room 4 copies 4 bytes and
    // reports 10. No terminator is written.
    if (buffer) std::memcpy(buffer, text.data(), std::min(text.size(), std::size_t(std::max<Size>(room, 0))));
    return noErr;
  }
  *size = sizeof(CFStringRef);
  // A null buffer only asks for the size, so no string is created.
  if (!buffer) return noErr;
  if (room < Size(sizeof(CFStringRef))) return errDataSizeMismatch;
  // The caller owns the string stored in the buffer.
  CFStringRef copy = newCFString(text);
  if (!copy) return memFullErr;
  *static_cast<CFStringRef*>(buffer) = copy;
  return noErr;
}

}  // namespace platform::controls
