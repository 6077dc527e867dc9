#include "ShownText.h"

#include <cstdio>

namespace sim::host {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the UTF-8 character at `at`, or 0 when none begins there.
std::size_t characterBytes(const std::string& text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t next = at + 1; next < at + length; ++next) {
    if (!isContinuation(static_cast<unsigned char>(text[next]))) return 0;
  }
  return length;
}

// Whether the character of `length` bytes at `at` is a control character:
// U+0000-U+001F, U+007F, or U+0080-U+009F (0xC2 0x80 to 0xC2 0x9F).
bool isControl(const std::string& text, std::size_t at, std::size_t length) {
  auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string shownText(const std::string& text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterBytes(text, at);
    if (length == 0 || isControl(text, at, length)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", unsigned(static_cast<unsigned char>(text[at])));
      shown += escape;
      ++at;
    } else {
      shown += text[at] == '\\' ? std::string("\\\\") : text.substr(at, length);
      at += length;
    }
  }
  return shown;
}

std::string shownPath(const std::string& path) {
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t separator = path.find('\\', start);
    shown += shownText(path.substr(start, separator - start));
    if (separator == std::string::npos) return shown;
    shown += '\\';
    start = separator + 1;
  }
}

}  // namespace sim::host
