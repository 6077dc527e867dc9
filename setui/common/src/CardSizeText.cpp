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

}  // namespace

bool IsOneDoubleFormat(std::string_view format) {
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    i = format.find_first_not_of("-+ #0123456789.", i);
    // A NUL is no conversion letter: snprintf would see the format end there.
    if (i == std::string_view::npos || std::string_view("fFeEgG").find(format[i]) == std::string_view::npos) {
      return false;
    }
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
