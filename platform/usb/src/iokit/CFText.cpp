#include "CFText.h"

#include <vector>

namespace platform::usb {

namespace {

// A UTF-16 unit takes at most three bytes of UTF-8 (a surrogate pair four).
constexpr CFIndex kMaxUtf8BytesPerUnit = 3;

}  // namespace

std::string stringFrom(CFStringRef text) {
  if (!text) return {};
  std::vector<char> buffer(std::size_t(CFStringGetLength(text) * kMaxUtf8BytesPerUnit + 1));
  if (!CFStringGetCString(text, buffer.data(), CFIndex(buffer.size()), kCFStringEncodingUTF8)) return {};
  return buffer.data();
}

CFStringRef createString(const std::string& text) {
  return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

}  // namespace platform::usb
