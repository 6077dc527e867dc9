/*
 * Low-level helpers shared by the PTP code: byte swaps; conversion between C strings and PTP
 * strings (a count byte followed by 2-byte little-endian units); Pascal-string compare, join and
 * prefix tests used on backslash paths; renaming an extension to THM; and thin wrappers over the
 * platform's memory calls.
 */
#include "ptp/PTPHelpers.h"

#include <algorithm>
#include <cstring>

namespace camlink {

namespace {

constexpr std::size_t kPStrMax = 255;
constexpr char kBackslash = '\\';
constexpr std::size_t kTHMSuffixChars = 4;  // ".THM"

// Replaces the last three characters of the `length` at `name` by "THM" when
// the fourth-last one is a dot.
void replaceExtensionByTHM(char* name, std::size_t length) {
  // For example, "IMG_0001.JPG" has length 12 and a dot at index 8, so it becomes "IMG_0001.THM".
  // Names shorter than four characters, or without that dot, stay unchanged.
  if (length < kTHMSuffixChars || name[length - kTHMSuffixChars] != '.') return;
  std::memcpy(name + length - 3, "THM", 3);
}

}  // namespace

void ChangeShortPTP(UInt16* value) { *value = SWAP16(*value); }

void ChangeLongPTP(UInt32* value) { *value = SWAP32(*value); }

// The output is emptied first, so a short read leaves it empty. The count byte includes the
// terminating unit. Only the low byte of each unit is kept, and copying stops at a zero unit or
// one character before the output is full.
bool TwoBytePStr2CStr(platform::LittleEndianReader& in, std::span<char> out) {
  if (!out.empty()) out[0] = '\0';
  UInt8 count = in.u8();
  std::span<const UInt8> units = in.view(std::size_t(count) * 2);
  if (!in.ok()) return false;
  if (out.empty()) return true;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count && kept + 1 < out.size(); ++i) {
    char c = static_cast<char>(units[2 * i]);
    if (c == '\0') break;
    out[kept++] = c;
  }
  out[kept] = '\0';
  return true;
}

std::size_t PTPStringWireBytes(const char* cStr) {
  std::size_t chars = std::strlen(cStr);
  // For example, "ABC" takes 1 + 2*4 = 9 bytes: the count byte, three units and a zero unit. An
  // empty string is only its zero count byte.
  return chars == 0 ? 1 : 1 + 2 * (chars + 1);
}

bool CStr2TwoBytePStr(const char* cStr, platform::LittleEndianWriter& out) {
  std::size_t chars = std::strlen(cStr);
  // Both limits are checked before anything is written, so a false return leaves the writer
  // unchanged.
  if (chars > kPTPStringMaxChars || PTPStringWireBytes(cStr) > out.remaining()) return false;
  if (chars == 0) {
    out.u8(0);
    return out.ok();
  }
  out.u8(static_cast<UInt8>(chars + 1));
  // Each character is widened from its unsigned byte, so every unit's high byte is zero.
  for (std::size_t i = 0; i < chars; ++i) out.u16(static_cast<UInt8>(cStr[i]));
  out.u16(0);
  return out.ok();
}

void DataClearPTP(void* buf, std::size_t count) { std::memset(buf, 0, count); }

// The returned length includes the terminator.
UInt32 GetStrLengthPTP(const char* cstring) { return static_cast<UInt32>(std::strlen(cstring) + 1); }

void PStrToCStrPTP(ConstStr255Param pstring, char* cstring) {
  // The output needs pstring[0]+1 bytes.
  std::memcpy(cstring, pstring + 1, pstring[0]);
  cstring[pstring[0]] = '\0';
}

void CStrToPStrPTP(const char* cstring, Str255 pstring) {
  // Longer C strings are cut to 255 characters.
  std::size_t length = std::min(std::strlen(cstring), kPStrMax);
  std::memmove(pstring + 1, cstring, length);
  pstring[0] = static_cast<UInt8>(length);
}

Boolean CmpStringPTP(const char* srcC, const char* dstC) {
  // At most 256 characters are compared, and a string that is equal through all 256 counts as
  // equal.
  for (std::size_t i = 0; i < 256; ++i) {
    if (srcC[i] != dstC[i]) return false;
    if (srcC[i] == '\0') return true;
  }
  return true;
}

Boolean CmpPStringPTP(ConstStr255Param srcP, ConstStr255Param dstP) {
  return srcP[0] == dstP[0] && std::memcmp(srcP + 1, dstP + 1, srcP[0]) == 0;
}

Boolean CmpPStringExPTP(ConstStr255Param srcP, ConstStr255Param dstP, Boolean* dst_include_src) {
  if (!dst_include_src) return CmpPStringPTP(srcP, dstP);
  *dst_include_src = false;
  std::size_t matched = 0;
  // The flag is set when src is a proper prefix of dst followed by a backslash. For example, src
  // "\A" and dst "\A\B" set the flag, and the call returns false because 2 characters matched out
  // of 3.
  if (dstP[0] >= srcP[0]) {
    while (matched < srcP[0] && srcP[1 + matched] == dstP[1 + matched]) ++matched;
    if (matched == srcP[0] && dstP[0] > srcP[0] && dstP[1 + matched] == kBackslash) *dst_include_src = true;
  }
  return matched == dstP[0];
}

bool ConnectPString(Str255 baseStr, ConstStr255Param addStr) {
  // When the joined length would exceed 255, false is returned and baseStr is left unchanged.
  if (std::size_t(baseStr[0]) + addStr[0] > kPStrMax) return false;
  std::memmove(baseStr + 1 + baseStr[0], addStr + 1, addStr[0]);
  baseStr[0] = static_cast<UInt8>(baseStr[0] + addStr[0]);
  return true;
}

void ChangeStrToTHM(char* src) { replaceExtensionByTHM(src, std::strlen(src)); }

void ChangePStrToTHM(Str255 pSrc) { replaceExtensionByTHM(reinterpret_cast<char*>(pSrc + 1), pSrc[0]); }

void GetParentDirPTP(const char* path, char* out) {
  const char* last = std::strrchr(path, kBackslash);
  // For example, "\DCIM\100\IMG.JPG" gives "\DCIM\100", and a path without a backslash gives an
  // empty string.
  std::size_t length = last ? std::size_t(last - path) : 0;
  std::memmove(out, path, length);
  out[length] = '\0';
}

// A size of zero or less returns nullptr without allocating.
Ptr PTPNewPtrClear(Size byteCount) { return byteCount > 0 ? NewPtrClear(byteCount) : nullptr; }

void PTPDisposePtr(Ptr p) { DisposePtr(p); }

Handle PTPTempNewHandle(Size size, OSErr* err) { return TempNewHandle(size, err); }

void PTPTempDisposeHandle(Handle h, OSErr* err) {
  DisposeHandle(h);
  // err receives the platform's error from the disposal, when err is given.
  if (err) *err = MemError();
}

}  // namespace camlink
