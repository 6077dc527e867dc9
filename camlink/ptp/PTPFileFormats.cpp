/*
 * Implements the object-format, attribute and date conversions. An upload's extension is matched
 * against a fixed table, and attribute bits are masked together. A date string is checked in full
 * before its digits are parsed into a date-time record and turned into camera seconds; the reverse
 * writes fixed-width digits.
 */
#include "ptp/PTPFileFormats.h"

#include <cstring>

#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

constexpr UInt16 kFmtUndefined = 0x3000;
constexpr UInt16 kFmtAssociation = 0x3001;
constexpr UInt16 kFmtText = 0x3004;

struct ExtensionFormat {
  const char* upper;
  const char* lower;
  UInt16 format;
};

// Only exact upper- or lower-case spellings match, so ".Jpg" falls through to the text format.
constexpr ExtensionFormat kExtensionFormats[] = {
    {".JPG", ".jpg", 0x3801},  // EXIF/JPEG
    {".VXR", ".vxr", 0xB101},  // the maker's raw images
    {".AVI", ".avi", 0x300A},  // AVI movies
    {".WAV", ".wav", 0x3008},  // WAV sound
    {".MRK", ".mrk", 0x3006},  // DPOF print orders
    {".FIR", ".fir", 0xBF01},  // the maker's firmware
};

// Keeps bits 0 to 5: ptpAttri 0x01 with longAttri 0x120 gives 0x121, masked to 0x21.
constexpr UInt16 kAttributeBits = 0x3F;

constexpr size_t kCaptureDateChars = 15;
constexpr size_t kTimeSeparatorAt = 8;

// The number written by `count` decimal digits at `text`.
int Digits(const char* text, int count) {
  int value = 0;
  // No digit check here; CaptureDateToTimeStamp validates the whole string before calling this.
  for (int i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Writes the last `count` decimal digits of `value` (taken as unsigned).
char* PutDigits(char* out, SInt16 value, int count) {
  // The value is taken as UInt16, so -1 becomes 65535 and four digits give 5535; larger values
  // also lose their leading digits.
  unsigned rest = UInt16(value);
  for (int i = count - 1; i >= 0; --i, rest /= 10) out[i] = char('0' + rest % 10);
  return out + count;
}

bool IsCaptureDate(const char* text) {
  if (std::strlen(text) != kCaptureDateChars) return false;
  for (size_t i = 0; i < kCaptureDateChars; ++i) {
    bool ok = i == kTimeSeparatorAt ? text[i] == 'T' : (text[i] >= '0' && text[i] <= '9');
    if (!ok) return false;
  }
  return true;
}

}  // namespace

UInt16 QLFmtToPTPObjFmt(const char* fileName) {
  if (!fileName) return kFmtUndefined;
  size_t length = std::strlen(fileName);
  // The last dot after the first character starts the extension.
  for (size_t i = length; i-- > 1;) {
    if (fileName[i] != '.') continue;
    const char* extension = fileName + i;
    for (const ExtensionFormat& known : kExtensionFormats) {
      if (std::strcmp(extension, known.upper) == 0 || std::strcmp(extension, known.lower) == 0) return known.format;
    }
    // Any unknown extension becomes the text format, even a bare trailing dot.
    return kFmtText;
  }
  return kFmtUndefined;
}

UInt16 PTPObjFmtToQLAttribute(UInt16 ptpObj) {
  return ptpObj == kFmtAssociation ? kQLAttributeFolder : kQLAttributeArchive;
}

UInt16 PTPAttributeToQLAttribute(UInt8 ptpAttri, UInt32 longAttri) {
  return UInt16((ptpAttri | longAttri) & kAttributeBits);
}

UInt32 CaptureDateToTimeStamp(const char* CaptureDate) {
  if (!CaptureDate || !IsCaptureDate(CaptureDate)) return 0;
  DateTimeRec date{};
  date.year = SInt16(Digits(CaptureDate, 4));
  date.month = SInt16(Digits(CaptureDate + 4, 2));
  date.day = SInt16(Digits(CaptureDate + 6, 2));
  // Index 8 holds the 'T' separator, so the time's digits start at index 9.
  date.hour = SInt16(Digits(CaptureDate + 9, 2));
  date.minute = SInt16(Digits(CaptureDate + 11, 2));
  date.second = SInt16(Digits(CaptureDate + 13, 2));
  UInt32 toolboxSeconds = 0;
  // Month and day ranges are not checked here; the record goes to DateToSeconds as parsed.
  DateToSeconds(&date, &toolboxSeconds);
  return ChangeToolBoxToDateTimeDE(toolboxSeconds);
}

void TimeRecToCaptureDate(const DateTimeRec* dateTimeRec, char* CaptureDate) {
  if (!dateTimeRec || !CaptureDate) return;
  const DateTimeRec& d = *dateTimeRec;
  char* out = CaptureDate;
  out = PutDigits(out, d.year, 4);
  out = PutDigits(out, d.month, 2);
  out = PutDigits(out, d.day, 2);
  *out++ = 'T';
  out = PutDigits(out, d.hour, 2);
  out = PutDigits(out, d.minute, 2);
  out = PutDigits(out, d.second, 2);
  *out = 0;
}

}  // namespace camlink
