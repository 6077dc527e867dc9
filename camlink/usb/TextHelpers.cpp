/*
 * Converts between numbers and text: fixed-width hex strings in both directions, a date and time
 * formatted through the system's Pascal-string routines, and a line of text split at a separator
 * into three decimal numbers. Pascal strings, which carry their length in the first byte, are
 * copied into C strings by appendPascal, which cuts what does not fit. Numbers are parsed by
 * building a Pascal string for StringToNum.
 */
#include <algorithm>
#include <cstring>

#include "DateTimeUtils.h"
#include "TextUtils.h"
#include "usb/USBRuntime.h"

namespace camlink {

namespace {

constexpr int kHexStrDigits = 8;
constexpr int kHexValueChars = 4;
constexpr UInt32 kNotAHexDigit = 16;
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";
constexpr UInt32 kBitsPerHexDigit = 4;
constexpr UInt32 kHexDigitMask = 0xF;
// Between the date and the time, as a Pascal string.
constexpr UInt8 kBlank[] = {1, ' '};

// Accepts either case; anything else answers kNotAHexDigit.
UInt32 hexDigitValue(char c) {
  for (UInt32 digit = 0; digit < 16; ++digit)
    if (c == kUpperHexDigits[digit] || c == kLowerHexDigits[digit]) return digit;
  return kNotAHexDigit;
}

// Appends the Pascal string `part` to the C string in out (outBytes with its
// terminator), cutting what does not fit.
void appendPascal(char* out, std::size_t outBytes, ConstStringPtr part) {
  std::size_t used = std::strlen(out);
  // Room for characters, the terminator set aside; this needs out to be already shorter than
  // outBytes.
  std::size_t room = outBytes - 1 - used;
  std::size_t count = std::min<std::size_t>(part[0], room);
  std::memcpy(out + used, part + 1, count);
  out[used + count] = '\0';
}

// A piece of at most 255 characters as a decimal number.
long pieceToNum(const char* text, std::size_t length) {
  Str255 number;
  // Longer pieces are cut to the 255 characters a Str255 holds.
  number[0] = static_cast<UInt8>(std::min<std::size_t>(length, 255));
  std::memcpy(number + 1, text, number[0]);
  long value = 0;
  StringToNum(number, &value);
  return value;
}

}  // namespace

void ChangeValueToHexStr(char* str, UInt32 value) {
  if (!str) return;
  for (int i = 0; i < kHexStrDigits; ++i) {
    // The shift runs from 28 down to 0, so digits come most significant first: 0x1A gives
    // "0000001A".
    UInt32 shift = kBitsPerHexDigit * static_cast<UInt32>(kHexStrDigits - 1 - i);
    str[i] = kUpperHexDigits[(value >> shift) & kHexDigitMask];
  }
}

UInt32 ChangeHexStrToValue(const char* str) {
  if (!str) return 0;
  UInt32 value = 0;
  bool ended = false;
  for (int i = 0; i < kHexValueChars; ++i) {
    ended = ended || str[i] == '\0';
    // A character that is no hex digit, or any position from a terminator on, adds 16: "1A" gives
    // 1, 26, 26 * 16 + 16 = 432, then 432 * 16 + 16 = 6928.
    value = value * 16 + (ended ? kNotAHexDigit : hexDigitValue(str[i]));
  }
  return value;
}

void DateTimeToStr(char* resultStr, UInt32 date_time) {
  if (!resultStr) return;
  // Starts empty so that appendPascal appends from the first byte.
  resultStr[0] = '\0';
  Str255 part;
  DateString(static_cast<long>(date_time), shortDate, part, nullptr);
  appendPascal(resultStr, kDateTimeStrBytes, part);
  appendPascal(resultStr, kDateTimeStrBytes, kBlank);
  TimeString(static_cast<long>(date_time), true, part, nullptr);
  appendPascal(resultStr, kDateTimeStrBytes, part);
}

void StringTo3Nums(const char* textPtr, SInt32 textLen, char sepaCode, long* param1, long* param2, long* param3) {
  if (!textPtr || textLen <= 0) return;
  long* outputs[] = {param1, param2};
  std::size_t length = static_cast<std::size_t>(textLen);
  std::size_t start = 0;
  int separators = 0;
  // The scan ends at the second separator, so the third piece runs to the end of the text,
  // including any later separators.
  for (std::size_t i = 0; i < length && separators < 2; ++i) {
    if (textPtr[i] != sepaCode) continue;
    // A NULL output skips its number but still counts its separator.
    if (outputs[separators]) *outputs[separators] = pieceToNum(textPtr + start, i - start);
    ++separators;
    start = i + 1;
  }
  // With fewer than two separators param3 is left alone, and text after the last separator found
  // is never parsed: "1/2" with '/' sets only param1.
  if (separators == 2 && param3) *param3 = pieceToNum(textPtr + start, length - start);
}

}  // namespace camlink
