#include "ShownText.h"

#include <cstdio>

namespace sim::host {
namespace {

constexpr char kBackslash = '\\';  // a camera path's separator

// The bytes a lead byte begins, and the range its second byte must fall
// in, as UTF-8's well-formed sequences have them: the ranges leave out the
// overlong forms (C0, C1, E0 80-9F, F0 80-8F), the surrogates (ED A0-BF)
// and what lies above U+10FFFF (F4 90-BF, F5-FF).
struct Lead {
  std::size_t length;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

Lead leadOf(unsigned char byte) {
  if (byte < 0x80) return {1};
  if (byte >= 0xC2 && byte <= 0xDF) return {2};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0};
}

unsigned char byteAt(const std::string& text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The bytes of the well-formed UTF-8 character at `at`, or 0 when none
// begins there.
std::size_t characterBytes(const std::string& text, std::size_t at) {
  Lead lead = leadOf(byteAt(text, at));
  if (lead.length == 0 || at + lead.length > text.size()) return 0;
  if (lead.length > 1 && (byteAt(text, at + 1) < lead.secondLow || byteAt(text, at + 1) > lead.secondHigh)) return 0;
  for (std::size_t next = at + 2; next < at + lead.length; ++next) {
    if (byteAt(text, next) < 0x80 || byteAt(text, next) > 0xBF) return 0;
  }
  return lead.length;
}

// Whether the character of `length` bytes at `at` is a control character:
// U+0000-U+001F, U+007F, or U+0080-U+009F (0xC2 0x80 to 0xC2 0x9F).
bool isControl(const std::string& text, std::size_t at, std::size_t length) {
  unsigned char lead = byteAt(text, at);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  return length == 2 && lead == 0xC2 && byteAt(text, at + 1) <= 0x9F;
}

// `byte` as `escape` (one backslash, or two in a camera path) and three
// octal digits.
std::string escaped(unsigned char byte, const char* escape) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03o", unsigned(byte));
  return escape + std::string(digits);
}

// `text` shown character by character: a character that may not be shown,
// or a byte of no well-formed one, as `escape` and its octal digits; a
// backslash doubled.
std::string shown(const std::string& text, const char* escape) {
  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterBytes(text, at);
    if (length == 0 || isControl(text, at, length)) {
      result += escaped(byteAt(text, at), escape);
      ++at;
    } else {
      result += text[at] == kBackslash ? std::string("\\\\") : text.substr(at, length);
      at += length;
    }
  }
  return result;
}

}  // namespace

std::string shownText(const std::string& text) { return shown(text, "\\"); }

std::string shownPath(const std::string& path) {
  std::string result;
  for (std::size_t start = 0;;) {
    const std::size_t separator = path.find(kBackslash, start);
    result += shown(path.substr(start, separator - start), "\\\\");
    if (separator == std::string::npos) return result;
    bool emptyNameFollows = separator + 1 < path.size() && path[separator + 1] == kBackslash;
    result += emptyNameFollows ? escaped(kBackslash, "\\\\") : std::string(1, kBackslash);
    start = separator + 1;
  }
}

}  // namespace sim::host
