#include "setui/common/CardSizeText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Resources.h"

namespace setui {
namespace {

constexpr UInt64 kMebibyte = 0x100000;
constexpr UInt64 kGibibyte = 0x40000000;
constexpr char kFallbackFormat[] = "%.1f";

// Field widths and precisions above this are refused: snprintf builds the
// whole text of a conversion before cutting it to the buffer, so a
// precision of 2^31 would cost gigabytes and minutes for 255 bytes shown.
constexpr unsigned kLargestWidthOrPrecision = 32;

// Skips the digits at `at`; false when the number they spell is larger than
// kLargestWidthOrPrecision.
bool SkipBoundedNumber(std::string_view format, std::size_t& at) {
  unsigned value = 0;
  for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at) {
    value = value * 10 + unsigned(format[at] - '0');
    if (value > kLargestWidthOrPrecision) return false;
  }
  return true;
}

// Checks the conversion whose '%' is just before `at` (a "%%" excluded) and
// moves `at` to its letter: flags, a bounded width, a bounded precision,
// then a letter taking a double.
bool IsOneDoubleConversion(std::string_view format, std::size_t& at) {
  at = std::min(format.find_first_not_of("-+ #0", at), format.size());
  if (!SkipBoundedNumber(format, at)) return false;
  if (at < format.size() && format[at] == '.' && !SkipBoundedNumber(format, ++at)) return false;
  // A NUL is no conversion letter: snprintf would see the format end there.
  return at < format.size() && std::string_view("fFeEgG").find(format[at]) != std::string_view::npos;
}

}  // namespace

bool IsOneDoubleFormat(std::string_view format) {
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    if (!IsOneDoubleConversion(format, i)) return false;
    ++conversions;
  }
  return conversions == 1;
}

void MakeCardSizeText(Str255 text, UInt64 bytes, ResIDT formats, bool withGigabytes) {
  SInt16 item = 1;
  double value = double(bytes) / 1024;
  if (withGigabytes && bytes >= kGibibyte) {
    item = 3;
    value = double(bytes) / double(kGibibyte);
  } else if (bytes >= kMebibyte) {
    item = 2;
    value = double(bytes) / double(kMebibyte);
  }
  Str255 pascalFormat;
  GetIndString(pascalFormat, formats, item);
  FormatCardSize(text, std::string_view(reinterpret_cast<const char*>(pascalFormat + 1), pascalFormat[0]), value);
}

void FormatCardSize(Str255 text, std::string_view format, double value) {
  const std::string checked(IsOneDoubleFormat(format) ? format : kFallbackFormat);
  char formatted[256];
  int length = std::snprintf(formatted, sizeof formatted, checked.c_str(), value);
  text[0] = UInt8(std::clamp(length, 0, 255));
  std::memcpy(text + 1, formatted, text[0]);
}

}  // namespace setui
