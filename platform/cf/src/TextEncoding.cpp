/*
 * Converts byte strings between Mac Roman, ASCII and UTF-8 and the UTF-8 that strings keep, and
 * walks UTF-8 one code point at a time. decodeText checks incoming bytes or maps them to UTF-8.
 * encodeText maps UTF-8 back and answers nullopt when a character has no byte in the target
 * encoding. Mac Roman goes through one 128-entry table of its high bytes: it is indexed directly
 * to decode and searched to encode. nextCodePoint and utf16Length do no checking, so their input
 * must already be well-formed UTF-8, which isWellFormedUtf8 checks on the decode path.
 */
#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace platform::cf {

namespace {

constexpr unsigned char kFirstHighByte = 0x80;
constexpr char32_t kLastAsciiCodePoint = 0x7F;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementaryCodePoint = 0x10000;

// The Unicode characters of the Roman character set's bytes 0x80 to 0xFF
// (bytes below 0x80 are ASCII).
constexpr std::array<char16_t, 128> kMacRomanHighHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Writes c as one to four bytes, with the length chosen by its range. For example, U+00E9 takes
// the two-byte branch, giving 0xC0|(0xE9>>6) = 0xC3 and then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < kFirstSupplementaryCodePoint) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Checks UTF-8 from outside: no truncated, overlong or surrogate sequences,
// nothing above the last code point.
bool isWellFormedUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t extra;
    char32_t c;
    char32_t smallest;
    if (lead < 0x80) {
      ++pos;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, smallest = kFirstSupplementaryCodePoint;
    } else {
      // A continuation byte (10xxxxxx) or any byte from 0xF8 up cannot start a sequence.
      return false;
    }
    // Counts the bytes left after the lead; pos < size keeps the subtraction from wrapping. A
    // three-byte lead with only one byte after it gives 1 < 2 and is rejected as truncated.
    if (text.size() - pos - 1 < extra) return false;
    for (std::size_t i = 1; i <= extra; ++i) {
      const auto next = static_cast<unsigned char>(text[pos + i]);
      // Each following byte must have the form 10xxxxxx; its low six bits are shifted into c.
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // The check against smallest rejects overlong forms: C0 80 decodes to 0, below 0x80. ED A0 80
    // decodes to 0xD800, a surrogate.
    if (c < smallest || c > kLastCodePoint || (c >= kFirstSurrogate && c <= kLastSurrogate)) {
      return false;
    }
    pos += extra + 1;
  }
  return true;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < kFirstHighByte; });
}

bool isAsciiEncoding(CFStringEncoding encoding) {
  return encoding == kCFStringEncodingASCII || encoding == kCFStringEncodingNonLossyASCII;
}

std::string macRomanToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    // Every byte has a table entry, so Mac Roman decoding never fails.
    appendUtf8(out, b < kFirstHighByte ? char32_t(b) : char32_t(kMacRomanHighHalf[b - kFirstHighByte]));
  }
  return out;
}

std::optional<std::string> utf8ToMacRoman(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = nextCodePoint(utf8, pos);
    if (c <= kLastAsciiCodePoint) {
      out += static_cast<char>(c);
      continue;
    }
    // Searches the 128 entries in order; the index found becomes the byte, so U+00C4 at index 0
    // becomes 0x80. A character outside the table makes the whole conversion nullopt.
    const auto* found = std::find(kMacRomanHighHalf.begin(), kMacRomanHighHalf.end(), c);
    if (found == kMacRomanHighHalf.end()) return std::nullopt;
    out += static_cast<char>(kFirstHighByte + std::distance(kMacRomanHighHalf.begin(), found));
  }
  return out;
}

}  // namespace

std::optional<std::string> decodeText(std::string_view bytes, CFStringEncoding encoding) {
  // Mac Roman is tried first and always succeeds. UTF-8 and the two ASCII encodings return the
  // bytes unchanged once checked. Any other encoding answers nullopt.
  if (encoding == kCFStringEncodingMacRoman) return macRomanToUtf8(bytes);
  if (encoding == kCFStringEncodingUTF8 && isWellFormedUtf8(bytes)) return std::string(bytes);
  if (isAsciiEncoding(encoding) && isAscii(bytes)) return std::string(bytes);
  return std::nullopt;
}

std::optional<std::string> encodeText(std::string_view utf8, CFStringEncoding encoding) {
  if (encoding == kCFStringEncodingMacRoman) return utf8ToMacRoman(utf8);
  // The input is copied without checking, since it is taken to be well-formed UTF-8 already.
  if (encoding == kCFStringEncodingUTF8) return std::string(utf8);
  if (isAsciiEncoding(encoding) && isAscii(utf8)) return std::string(utf8);
  return std::nullopt;
}

char32_t nextCodePoint(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos++]);
  if (lead < 0x80) return lead;
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask keeps the lead's payload bits: with extra 1 it is 0x1F, so 0xC3 0xA9 gives c = 3,
  // then (3<<6)|0x29 = 0xE9.
  char32_t c = lead & (0x3F >> extra);
  for (std::size_t i = 0; i < extra; ++i) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
  }
  return c;
}

CFIndex utf16Length(std::string_view utf8) {
  CFIndex units = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A code point from U+10000 up needs a surrogate pair, so "a" followed by U+1F600 counts 1 + 2
    // = 3 units.
    units += nextCodePoint(utf8, pos) >= kFirstSupplementaryCodePoint ? 2 : 1;
  }
  return units;
}

}  // namespace platform::cf
