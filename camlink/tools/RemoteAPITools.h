// Remote-API tools: small stateless routines that the compact-camera protocol,
// the API layer, the library interface and the camera dialogs share. Three
// string forms appear below: C strings (zero-terminated), double-zero lists
// (C strings back to back, ended by an empty string, so the list ends with two
// zero bytes) and Pascal strings (a length byte, then up to 255 bytes).
#pragma once

#include "Files.h"
#include "MacTypes.h"

namespace camlink {

// ---- Byte order
// The compact-camera wire is little-endian. Each routine converts values in
// place between host order and wire order (the same operation both ways); on
// a little-endian host they change nothing. inPtr need not be aligned.
void ChangeShort(void* inPtr);
void ChangeLong(void* inPtr);
// cnt consecutive 16-bit or 32-bit values.
void ChangeShortBlock(void* inPtr, UInt32 cnt);
void ChangeLongBlock(void* inPtr, UInt32 cnt);

// ---- Memory and strings
void DataClear(void* buf, UInt32 count);
// Characters plus one: the bytes a C string takes with its terminator.
UInt32 GetStrLength(const char* string);
// Bytes of a double-zero list, both final zero bytes counted (2 for "\0\0").
UInt32 GetDNullLength(const char* string);
// Copies a C string into a buffer of dstSize bytes, cutting it to fit, and
// always terminates it (when dstSize > 0). Returns the characters copied.
UInt16 CStringCopy(const char* srcString, char* dstString, UInt32 dstSize);
// Copies a double-zero list into a buffer of dstSize bytes and ends it with
// two zero bytes. A list that does not fit keeps only its leading entries
// that fit whole, so that no entry arrives cut (a cut path could name another
// file). Returns the bytes written before the last zero byte; with dstSize
// below 2 nothing is written and the answer is 0.
UInt16 CStringDNullCopy(const char* srcString, char* dstString, UInt32 dstSize);
// Pascal to C string; cstring takes pstring[0] + 1 bytes. May work in place.
void PStrToCStr(ConstStringPtr pstring, char* cstring);
// C to Pascal string in a buffer of pstringSize bytes (length byte included):
// the text is cut to pstringSize - 1 characters, and to 255.
void CStrToPStr(const char* cstring, StringPtr pstring, UInt32 pstringSize);
// True when both C strings are equal, terminator included, within their first
// 256 bytes; false when no terminator lies within them.
Boolean CmpString(const char* srcP, const char* dstP);
// True for equal length bytes and equal characters (case-sensitive).
Boolean CmpPString(ConstStringPtr srcP, ConstStringPtr dstP);
// True when characters 1 to length of both Pascal strings are equal; the
// length bytes are not compared.
Boolean CmpPStringByLen(ConstStringPtr srcP, ConstStringPtr dstP, UInt8 length);
// 'A' to 'Z' become 'a' to 'z'; every other byte is returned unchanged.
UInt8 ToLower(UInt8 code);
// 1-based position of the first byte equal to code among size bytes; 0 when
// absent.
UInt32 BufInChar(const void* buf, UInt32 size, UInt8 code);
// Entries of a sub-tree list before the one with an empty path. Each entry is
// a depth byte and a C string path. The count saturates at 0xFFFF.
UInt16 GetSubDirCount(const void* dirSubtrees);

// ---- Number text (upper-case hexadecimal, most significant digit first)
// Two characters, no terminator.
void DToHChar(UInt8 num, char* outCode);
// A Pascal string of 4 digits (outStr takes 5 bytes).
void DNumToHStr(UInt16 num, StringPtr outStr);
// A Pascal string of 8 digits (outStr takes 9 bytes).
void DLongNumToHStr(UInt32 num, StringPtr outStr);
// value as decimal Pascal text: the integer part (kept as an unsigned 16-bit
// number), tenCode, then x fraction digits (truncated, x limited to 0..4; with
// x = 0 the single digit 0), and '-' in front of a negative value. dstStr
// takes at most 12 bytes.
void RalToString(double value, SInt16 x, StringPtr dstStr, char tenCode);

// ---- Time
// The platform counts local seconds since 1904-01-01, the camera local seconds
// since 1970-01-01; both are unsigned 32-bit and convert modulo 2^32.
UInt32 ChangeToolBoxToDateTimeDE(UInt32 scrTime);
UInt32 ChangeDateTimeDEToToolBox(UInt32 scrTime);
// Blocks until `tick` ticks (60 a second) have passed on the platform clock.
void WaitTick(UInt32 tick);

// ---- Transfers and links
// The camera's bulk-in granularity: every bulk-in read asks for a whole
// multiple of it.
constexpr UInt32 kBulkReadUnitBytes = 64;
// Rounds *ioCnt up to a multiple of kBulkReadUnitBytes. A count above the
// last multiple that 32 bits hold stays as it is.
void CalcReadCount(UInt32* ioCnt);
// Both links are always there: the answer is 0 and *result is not written.
OSErr USBGestalt(SInt32* result);
OSErr FWGestalt(SInt32* result);

// ---- Platform file helpers
// A camera path with backslash separators ("DCIM\100ABC\") to a relative
// platform path (":DCIM:100ABC") in a Pascal buffer of pstringSize bytes; a
// name without backslash stays a plain name. The result is cut to
// pstringSize - 1 characters, and to 255.
void CPathToPPath(const char* cstring, StringPtr pstring, UInt32 pstringSize);
// The FSSpec of camera path cStr in folder dirID of volume vRef.
OSErr QLMakeFSSpec(SInt16 vRef, SInt32 dirID, const char* cStr, FSSpec* outSpec);
// True, with its folder ID in *outDirID, when the folder that inSpec names
// exists in inSpec's parent folder; false otherwise (*outDirID unwritten).
Boolean DirIn(const FSSpec* inSpec, SInt32* outDirID);
// The platform file type for a camera file name by its extension: 'VRAW',
// 'CTLG', 'JPEG', 'RAWD', 'TIFF', 'WAVE' for VXR, CTG, JPG, RAW, TIF, WAV
// (exactly, upper case, everything after the first dot); 'DFLT' for any other
// text after the first dot; 0 for a name without a dot.
OSType DEGetFileType(const char* filePathName);
// Serial-era volume query: five beeps, false; nothing is written.
Boolean UGetVolInfo(SInt16 inVRefNum, StringPtr outName, void* outInfo);

}  // namespace camlink
