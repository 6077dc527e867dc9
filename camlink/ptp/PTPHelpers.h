// Small helpers the PTP link shares: wire/host byte order, PTP strings,
// length-prefixed strings and backslash paths, and memory blocks.
//
// PTP strings on the wire: one count byte, then count 16-bit little-endian
// units that include a terminating 0 unit; an empty string is the count byte
// 0 alone. Only the low byte of each unit is kept on the host.
#pragma once

#include <cstddef>
#include <span>

#include "MacMemory.h"
#include "MacTypes.h"
#include "platform/ByteOrder.h"

namespace camlink {

// Wire (little-endian) value to host order and back.
inline UInt8 SWAP8(UInt8 x) { return x; }
inline UInt16 SWAP16(UInt16 x) { return platform::littleEndianToHost(x); }
inline UInt32 SWAP32(UInt32 x) { return platform::littleEndianToHost(x); }
inline UInt64 SWAP64(UInt64 x) { return platform::littleEndianToHost(x); }

// Swap one wire value in place.
void ChangeShortPTP(UInt16* value);
void ChangeLongPTP(UInt32* value);

// The longest string a PTP string can carry (its count byte counts the
// terminating unit as well).
constexpr std::size_t kPTPStringMaxChars = 254;

// Reads one PTP string from `in` into `out` (zero-terminated, at most
// out.size() - 1 characters; extra characters are dropped). False when the
// string's units are not all in `in`; `out` then holds an empty string.
bool TwoBytePStr2CStr(platform::LittleEndianReader& in, std::span<char> out);
// Writes `cStr` as a PTP string; false (nothing written) for a string over
// kPTPStringMaxChars characters or one that does not fit `out`.
bool CStr2TwoBytePStr(const char* cStr, platform::LittleEndianWriter& out);
// Bytes CStr2TwoBytePStr writes for `cStr` (1 + 2 × units).
std::size_t PTPStringWireBytes(const char* cStr);

void DataClearPTP(void* buf, std::size_t count);
// Length of a zero-terminated string plus its terminator.
UInt32 GetStrLengthPTP(const char* cstring);
// Length-prefixed to zero-terminated; `cstring` must hold 256 bytes.
void PStrToCStrPTP(ConstStr255Param pstring, char* cstring);
// Zero-terminated to length-prefixed, at most 255 characters.
void CStrToPStrPTP(const char* cstring, Str255 pstring);
// Equal zero-terminated strings (terminator included) within their first 256
// characters; case-sensitive.
Boolean CmpStringPTP(const char* srcC, const char* dstC);
// Equal length-prefixed strings; case-sensitive.
Boolean CmpPStringPTP(ConstStr255Param srcP, ConstStr255Param dstP);
// Without dst_include_src as CmpPStringPTP. With it, *dst_include_src is set
// when dstP starts with srcP followed by a backslash; the result is true when
// the bytes of srcP matching the start of dstP number dstP's length.
Boolean CmpPStringExPTP(ConstStr255Param srcP, ConstStr255Param dstP, Boolean* dst_include_src);
// Appends addStr to baseStr; false (baseStr unchanged) when the sum would
// pass 255 characters.
bool ConnectPString(Str255 baseStr, ConstStr255Param addStr);
// A name whose fourth-last character is "." gets "THM" as its last three
// characters; shorter names and others stay unchanged.
void ChangeStrToTHM(char* src);
void ChangePStrToTHM(Str255 pSrc);
// The part of a zero-terminated backslash path before its last backslash;
// empty without one. `out` must hold as many bytes as `path`.
void GetParentDirPTP(const char* path, char* out);

// Zeroed block; NULL for a count of 0 or less or when memory is short.
Ptr PTPNewPtrClear(Size byteCount);
// NULL is ignored.
void PTPDisposePtr(Ptr p);
Handle PTPTempNewHandle(Size size, OSErr* err);
void PTPTempDisposeHandle(Handle h, OSErr* err);

}  // namespace camlink
