// The preferences: the last port choice, kept between runs in a 144-byte
// record in the user's Preferences folder, and the default port settings that
// come from camlink's resources. The library start reads the record, the port
// selection updates it in memory and the library end writes it back, all on
// the host's thread.
//
// The file holds the record big-endian with no header, as the original host
// wrote it; it is encoded and decoded field by field. Resources are read from
// the current resource chain, so callers hold camlink's own resource map open
// (OpenSLibResource).
#pragma once

#include <cstddef>
#include <span>

#include "MacTypes.h"

namespace camlink {

constexpr UInt16 kPrefVersion = 258;
constexpr std::size_t kPrefRecordBytes = 144;
constexpr std::size_t kCameraModelNameBytes = 36;
// The name's characters after its length byte.
constexpr UInt8 kCameraModelNameMaxChars = kCameraModelNameBytes - 1;

// Resources: the file name is item 1 of kPrefFileNameStrID; the defaults are
// items of kPrefDefaultsStrID; the creator and file type of a new file are in
// two 'CRTR' resources.
constexpr SInt16 kPrefFileNameStrID = 16100;
constexpr SInt16 kPrefFileNameItem = 1;
constexpr SInt16 kPrefDefaultsStrID = 20000;
constexpr SInt16 kDefaultPortItem = 1;       // decimal text
constexpr SInt16 kDefaultNameItem = 3;       // at most 35 characters are used
constexpr SInt16 kDefaultProductIDItem = 4;  // decimal text
constexpr SInt16 kPrefCreatorCRTR = 16001;
constexpr SInt16 kPrefFileTypeCRTR = 16002;

struct PrefRecord {
  UInt16 prefVer;  // kPrefVersion when written
  SInt16 port;     // port kind of the last selection
  SInt16 bps;      // speed word of the last selection (a USB product ID for a compact camera)
  SInt16 reserve2;
  UInt8 cameraModelName[kCameraModelNameBytes];  // Pascal string, at most 35 characters
  SInt32 reserve[25];
};
static_assert(sizeof(PrefRecord) == kPrefRecordBytes);
static_assert(offsetof(PrefRecord, cameraModelName) == 8);
static_assert(offsetof(PrefRecord, reserve) == 44);

// The record's file form. Decoding takes any version as it stands but cuts a
// model name's length byte to 35, so that the name never runs past its field.
void EncodePrefRecord(const PrefRecord& record, std::span<UInt8, kPrefRecordBytes> out);
PrefRecord DecodePrefRecord(std::span<const UInt8, kPrefRecordBytes> in);

// The defaults: all zero, then the version, GetDefaultPort, GetDefaultBps and
// the 36 bytes of the name GetDefaultName delivers.
void InitPrefVal(PrefRecord* ioPtr);
// Reads the record from the preferences file; when the Preferences folder or
// the file is missing, or the file holds fewer than 144 bytes, fills the
// defaults instead. Never fails.
void ReadPref(PrefRecord* outPtr);
// Sets the record's version and writes the record to the preferences file,
// creating the file when it does not exist (the Preferences folder is not
// created). 0, or the first error of finding the folder, making the file's
// spec, creating, opening, writing, setting the end of file or closing it.
OSErr SavePref(PrefRecord* inPtr);

// The low 16 bits of the decimal numbers among the defaults: the port kind,
// and the USB product ID, which is also the default speed word.
SInt16 GetDefaultPort();
SInt16 GetDefaultBps();
SInt16 GetDefaultProductID();
// The default camera model name, cut to 35 characters, as a Pascal string in
// cameraModelName (at least 36 bytes); returns cameraModelName.
StringPtr GetDefaultName(StringPtr cameraModelName);

}  // namespace camlink
