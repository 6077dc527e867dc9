#include "tools/RemoteAPITools.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "DateTimeUtils.h"
#include "OSUtils.h"
#include "TextUtils.h"
#include "tools/SerialLinkStubs.h"

namespace camlink {
namespace {

// The largest Pascal string.
constexpr UInt32 kPStringMaxChars = 255;
// Counts that the 16-bit results of the copy routines can carry.
constexpr UInt32 kMaxCopyCount = 0xFFFF;
// CmpString looks at most this many bytes for the terminator.
constexpr UInt32 kCmpStringMaxBytes = 256;
// RalToString keeps at most this many fraction digits (10^4 fits 16 bits).
constexpr SInt16 kMaxFractionDigits = 4;
constexpr UInt16 kPowersOfTen[kMaxFractionDigits + 1] = {1, 10, 100, 1000, 10000};

// Reorders each of `count` values of `width` bytes between host and
// little-endian order.
void toggleLittleEndian(void* values, UInt32 width, UInt32 count) {
  if constexpr (std::endian::native != std::endian::little) {
    auto* bytes = static_cast<UInt8*>(values);
    for (UInt32 i = 0; i < count; ++i) std::reverse(bytes + i * width, bytes + (i + 1) * width);
  }
}

// Writes `digits` upper-case hexadecimal digits of value, most significant first.
void writeHexDigits(UInt32 value, int digits, char* out) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = kHexDigits[value & 0xF];
    value >>= 4;
  }
}

// Bytes of a double-zero list before its two final zero bytes.
UInt32 dnullContentBytes(const char* list) {
  UInt32 n = 0;
  while (list[n] != 0 || list[n + 1] != 0) ++n;
  return n;
}

void appendPString(StringPtr dst, const UInt8* chars, UInt32 count) {
  std::memcpy(dst + 1 + dst[0], chars, count);
  dst[0] = UInt8(dst[0] + count);
}

// Seconds from 1904-01-01 00:00 to 1970-01-01 00:00, as the platform's date
// conversion gives them.
UInt32 seconds1904To1970() {
  static const UInt32 seconds = [] {
    DateTimeRec epoch{};
    epoch.year = 1970;
    epoch.month = 1;
    epoch.day = 1;
    UInt32 secs = 0;
    DateToSeconds(&epoch, &secs);
    return secs;
  }();
  return seconds;
}

}  // namespace

void ChangeShort(void* inPtr) { toggleLittleEndian(inPtr, 2, 1); }
void ChangeLong(void* inPtr) { toggleLittleEndian(inPtr, 4, 1); }
void ChangeShortBlock(void* inPtr, UInt32 cnt) { toggleLittleEndian(inPtr, 2, cnt); }
void ChangeLongBlock(void* inPtr, UInt32 cnt) { toggleLittleEndian(inPtr, 4, cnt); }

void DataClear(void* buf, UInt32 count) { std::memset(buf, 0, count); }

UInt32 GetStrLength(const char* string) { return UInt32(std::strlen(string)) + 1; }

UInt32 GetDNullLength(const char* string) { return dnullContentBytes(string) + 2; }

UInt16 CStringCopy(const char* srcString, char* dstString, UInt32 dstSize) {
  if (dstSize == 0) return 0;
  UInt32 count = UInt32(strnlen(srcString, std::min(dstSize - 1, kMaxCopyCount)));
  std::memcpy(dstString, srcString, count);
  dstString[count] = 0;
  return UInt16(count);
}

UInt16 CStringDNullCopy(const char* srcString, char* dstString, UInt32 dstSize) {
  if (dstSize < 2) return 0;
  UInt32 room = std::min(dstSize, kMaxCopyCount + 1) - 2;
  UInt32 count = dnullContentBytes(srcString);
  if (count > room) {
    // Back up to the zero that ends the last entry fitting whole.
    count = room;
    while (count > 0 && srcString[count] != 0) --count;
  }
  std::memcpy(dstString, srcString, count);
  dstString[count] = 0;
  dstString[count + 1] = 0;
  return UInt16(count + 1);
}

void PStrToCStr(ConstStringPtr pstring, char* cstring) {
  UInt8 length = pstring[0];
  std::memmove(cstring, pstring + 1, length);
  cstring[length] = 0;
}

void CStrToPStr(const char* cstring, StringPtr pstring, UInt32 pstringSize) {
  if (pstringSize == 0) return;
  UInt32 count = UInt32(strnlen(cstring, std::min(pstringSize - 1, kPStringMaxChars)));
  std::memcpy(pstring + 1, cstring, count);
  pstring[0] = UInt8(count);
}

Boolean CmpString(const char* srcP, const char* dstP) {
  for (UInt32 i = 0; i < kCmpStringMaxBytes; ++i) {
    if (srcP[i] != dstP[i]) return false;
    if (srcP[i] == 0) return true;
  }
  return false;
}

Boolean CmpPString(ConstStringPtr srcP, ConstStringPtr dstP) {
  return srcP[0] == dstP[0] && std::memcmp(srcP + 1, dstP + 1, srcP[0]) == 0;
}

Boolean CmpPStringByLen(ConstStringPtr srcP, ConstStringPtr dstP, UInt8 length) {
  return std::memcmp(srcP + 1, dstP + 1, length) == 0;
}

UInt8 ToLower(UInt8 code) { return code >= 'A' && code <= 'Z' ? UInt8(code - 'A' + 'a') : code; }

UInt32 BufInChar(const void* buf, UInt32 size, UInt8 code) {
  const void* found = std::memchr(buf, code, size);
  return found ? UInt32(static_cast<const UInt8*>(found) - static_cast<const UInt8*>(buf)) + 1 : 0;
}

UInt16 GetSubDirCount(const void* dirSubtrees) {
  // Each entry: a depth byte, then the path with its terminator.
  const char* entry = static_cast<const char*>(dirSubtrees);
  UInt16 count = 0;
  while (entry[1] != 0 && count < 0xFFFF) {
    entry += 1 + std::strlen(entry + 1) + 1;
    ++count;
  }
  return count;
}

void DToHChar(UInt8 num, char* outCode) { writeHexDigits(num, 2, outCode); }

void DNumToHStr(UInt16 num, StringPtr outStr) {
  outStr[0] = 4;
  writeHexDigits(num, 4, reinterpret_cast<char*>(outStr + 1));
}

void DLongNumToHStr(UInt32 num, StringPtr outStr) {
  outStr[0] = 8;
  writeHexDigits(num, 8, reinterpret_cast<char*>(outStr + 1));
}

void RalToString(double value, SInt16 x, StringPtr dstStr, char tenCode) {
  bool negative = value < 0;
  double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
  double whole = std::trunc(magnitude);
  SInt16 digits = std::clamp<SInt16>(x, 0, kMaxFractionDigits);
  // The fraction is below 10^digits, so it fits 16 bits.
  auto fraction = UInt16((magnitude - whole) * kPowersOfTen[digits]);

  Str255 text;
  if (negative) {
    dstStr[0] = 1;
    dstStr[1] = '-';
  } else {
    dstStr[0] = 0;
  }
  NumToString(long(UInt16(std::fmod(whole, 65536.0))), text);
  appendPString(dstStr, text + 1, text[0]);
  appendPString(dstStr, reinterpret_cast<const UInt8*>(&tenCode), 1);
  NumToString(long(fraction), text);
  static constexpr UInt8 kZeros[kMaxFractionDigits] = {'0', '0', '0', '0'};
  if (text[0] < digits) appendPString(dstStr, kZeros, UInt32(digits - text[0]));
  appendPString(dstStr, text + 1, text[0]);
}

UInt32 ChangeToolBoxToDateTimeDE(UInt32 scrTime) { return scrTime - seconds1904To1970(); }

UInt32 ChangeDateTimeDEToToolBox(UInt32 scrTime) { return scrTime + seconds1904To1970(); }

void WaitTick(UInt32 tick) { Delay(tick, nullptr); }

void CalcReadCount(UInt32* ioCnt) {
  UInt32 partial = *ioCnt % kBulkReadUnitBytes;
  if (partial != 0 && *ioCnt <= UINT32_MAX - (kBulkReadUnitBytes - partial)) {
    *ioCnt += kBulkReadUnitBytes - partial;
  }
}

OSErr USBGestalt(SInt32*) { return noErr; }

OSErr FWGestalt(SInt32*) { return noErr; }

void CPathToPPath(const char* cstring, StringPtr pstring, UInt32 pstringSize) {
  if (pstringSize == 0) return;
  // The path in platform form is ':' followed by cstring with each backslash
  // made a ':', less one trailing ':'. A path with backslashes keeps the
  // leading ':' (relative path); a plain name drops it.
  UInt32 length = UInt32(std::strlen(cstring));
  bool relative = std::memchr(cstring, '\\', length) != nullptr;
  auto mapped = [cstring](UInt32 i) { return cstring[i] == '\\' ? ':' : cstring[i]; };
  if (length > 0 && mapped(length - 1) == ':') --length;

  UInt32 capacity = std::min(pstringSize - 1, kPStringMaxChars);
  UInt32 count = 0;
  if (relative && count < capacity) pstring[++count] = ':';
  for (UInt32 i = 0; i < length && count < capacity; ++i) pstring[++count] = UInt8(mapped(i));
  pstring[0] = UInt8(count);
}

OSErr QLMakeFSSpec(SInt16 vRef, SInt32 dirID, const char* cStr, FSSpec* outSpec) {
  Str255 path;
  CPathToPPath(cStr, path, sizeof(path));
  return FSMakeFSSpec(vRef, dirID, path, outSpec);
}

Boolean DirIn(const FSSpec* inSpec, SInt32* outDirID) {
  Str255 name;
  // Indices are 16-bit; negative ones would ask for the parent itself.
  for (SInt32 index = 1; index <= SHRT_MAX; ++index) {
    CInfoPBRec pb{};
    pb.dirInfo.ioNamePtr = name;
    pb.dirInfo.ioVRefNum = inSpec->vRefNum;
    pb.dirInfo.ioFDirIndex = SInt16(index);
    pb.dirInfo.ioDrDirID = inSpec->parID;
    const OSErr err = PBGetCatInfoSync(&pb);
    // An item the File Manager will not look at (another user's link in a
    // sticky folder) is passed over; any other failure ends the search.
    if (err == permErr) continue;
    if (err != noErr) return false;
    if ((pb.dirInfo.ioFlAttrib & kioFlAttribDirMask) != 0 && CmpPString(name, inSpec->name)) {
      *outDirID = pb.dirInfo.ioDrDirID;
      return true;
    }
  }
  return false;
}

OSType DEGetFileType(const char* filePathName) {
  struct Extension {
    const char* text;
    OSType type;
  };
  static constexpr Extension kExtensions[] = {
      {"VXR", FOUR_CHAR_CODE("VRAW")}, {"CTG", FOUR_CHAR_CODE("CTLG")}, {"JPG", FOUR_CHAR_CODE("JPEG")},
      {"RAW", FOUR_CHAR_CODE("RAWD")}, {"TIF", FOUR_CHAR_CODE("TIFF")}, {"WAV", FOUR_CHAR_CODE("WAVE")},
  };
  const char* dot = std::strchr(filePathName, '.');
  if (dot == nullptr) return 0;
  for (const Extension& extension : kExtensions) {
    if (std::strcmp(dot + 1, extension.text) == 0) return extension.type;
  }
  return FOUR_CHAR_CODE("DFLT");
}

Boolean UGetVolInfo(SInt16, StringPtr, void*) {
  Beep5();
  return false;
}

}  // namespace camlink
