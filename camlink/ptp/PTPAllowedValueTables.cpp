/*
 * Pure lookups for the allowed-value and image-size release-control codes. AllowedValueProperty
 * maps a parameter identifier to a camera property, by arithmetic for 1 to 28 and through a short
 * table otherwise. AllowedValueWidth gives the byte width of one enumeration value.
 * GetRCSupportFormat appends the three-byte triple of a format code. ImageDataSizeOf picks one
 * word of the image data sizes property from an image type's format, quality and size.
 */
#include "ptp/PTPAllowedValueTables.h"

namespace camlink {
namespace {

struct IDRow {
  UInt32 id;
  UInt16 propCode;
};

// Identifiers 1 to 28 follow the fields of REMOTE_RELEASE_PARAMS from
// CompQuality on, one property each.
constexpr UInt32 kFirstRecordID = 1;
constexpr UInt32 kLastRecordID = 28;
constexpr UInt16 kFirstRecordProperty = 0xD006;

// Identifiers outside the 1 to 28 run. In the zoom row the property code itself serves as the
// identifier, so identifier 0xD02A maps to itself.
constexpr IDRow kOtherIDs[] = {
    {36, 0xD040},
    {37, 0xD041},
    {38, 0xD042},
    {kParamIDImageTypes, kPropImageTypes},
    {40, 0xD03A},
    {41, 0xD044},
    {kPropZoomPosition, kPropZoomPosition},
};

struct Triple {
  UInt8 format, size, quality;
};
constexpr UInt8 kRawQuality = 0;  // stands for the compression quality of a raw image
// Written for a format code outside 1 to 19.
constexpr Triple kNoTriple{0xFF, 0xFF, 0xFF};
// Format codes 1 to 19.
constexpr Triple kTriples[] = {
    {1, 0, 5}, {1, 1, 5},           {1, 3, 5}, {1, 1, 5}, {1, 2, 5}, {1, 0, 3}, {1, 1, 3},
    {1, 3, 3}, {1, 1, 3},           {1, 2, 3}, {1, 0, 2}, {1, 1, 2}, {1, 3, 2}, {1, 1, 2},
    {1, 2, 2}, {2, 0, kRawQuality}, {1, 7, 5}, {1, 7, 3}, {1, 7, 2},
};
// The only raw entry. Its quality byte is replaced by the caller's rawQuality.
constexpr UInt32 kRawFormatCode = 16;
constexpr UInt32 kLastFormatCode = 19;

// Indexes into the image data sizes' words.
enum SizeWord : UInt32 {
  kSuperFineLarge,
  kSuperFineMiddle1,
  kSuperFineMiddle2,
  kSuperFineMiddle,
  kSuperFineSmall,
  kFineLarge,
  kFineMiddle1,
  kFineMiddle2,
  kFineMiddle,
  kFineSmall,
  kNormalLarge,
  kNormalMiddle1,
  kNormalMiddle2,
  kNormalMiddle,
  kNormalSmall,
  kVXRLarge,
  kSuperFineMiddle3,
  kFineMiddle3,
  kNormalMiddle3,
};

constexpr UInt8 kFormatJPEG = 1;
constexpr UInt8 kFormatRaw = 2;

// The words of one JPEG quality, by image size.
struct QualityWords {
  UInt8 quality;
  SizeWord large, middle, middle1, middle2, small, middle3;
};
constexpr QualityWords kJPEGWords[] = {
    {5, kSuperFineLarge, kSuperFineMiddle, kSuperFineMiddle1, kSuperFineMiddle2, kSuperFineSmall, kSuperFineMiddle3},
    {3, kFineLarge, kFineMiddle, kFineMiddle1, kFineMiddle2, kFineSmall, kFineMiddle3},
    {2, kNormalLarge, kNormalMiddle, kNormalMiddle1, kNormalMiddle2, kNormalSmall, kNormalMiddle3},
};

// Selects the word by image-size code: 0 large, 1 middle, 2 small, 3 middle2, 7 middle3. For
// example, quality 3 with size 2 returns sizes[kFineSmall], word 9.
UInt32 JPEGDataSize(const QualityWords& q, UInt8 imageSize, const UInt32 sizes[]) {
  switch (imageSize) {
    case 0:
      return sizes[q.large];
    case 1:
      // The middle size, or its first variant when the camera has no plain one.
      return sizes[q.middle] != 0 ? sizes[q.middle] : sizes[q.middle1];
    case 2:
      return sizes[q.small];
    case 3:
      return sizes[q.middle2];
    case 7:
      return sizes[q.middle3];
    default:
      return 0;
  }
}

}  // namespace

UInt16 AllowedValueProperty(UInt32 paramID) {
  // Arithmetic mapping, for example identifier 1 gives 0xD006 and identifier 28 gives 0xD021.
  if (paramID >= kFirstRecordID && paramID <= kLastRecordID)
    return UInt16(kFirstRecordProperty + (paramID - kFirstRecordID));
  for (const IDRow& row : kOtherIDs)
    if (row.id == paramID) return row.propCode;
  return 0;
}

UInt32 AllowedValueWidth(UInt16 dataType) {
  // The header counts this type as a string, 64 bytes per value.
  if (dataType == 0xFFFF) return 64;
  // For example 0x4004 becomes 0x0004, so the array counts 2 bytes per value.
  switch (dataType & 0xBFFF) {  // an array type counts its elements' width
    case 0x0001:
    case 0x0002:
      return 1;
    case 0x0003:
    case 0x0004:
      return 2;
    case 0x0005:
    case 0x0006:
      return 4;
    case 0x0007:
    case 0x0008:
      return 8;
    case 0x0009:
    case 0x000A:
      return 16;
    default:
      return 0;
  }
}

void GetRCSupportFormat(UInt32 formatType, UInt8** uCharP, UInt8 rawQuality) {
  // Any code outside 1 to 19, including 0, writes 0xFF in all three bytes.
  Triple t = (formatType >= 1 && formatType <= kLastFormatCode) ? kTriples[formatType - 1] : kNoTriple;
  if (formatType == kRawFormatCode) t.quality = rawQuality;
  // The caller supplies three writable bytes at *uCharP. Advancing the pointer lets consecutive
  // calls append triple after triple.
  UInt8* at = *uCharP;
  at[0] = t.format;
  at[1] = t.size;
  at[2] = t.quality;
  *uCharP = at + kImageTypeTripleBytes;
}

bool IsListedImageType(UInt32 mainFormat, UInt32 subFormat) {
  constexpr UInt32 kRawPlusJPEG = 16;
  constexpr UInt32 kMaxSubFormat = 15;
  // Raw plus JPEG may carry a sub format from 0 to 15. Any other main format is listed only with
  // sub format 0.
  if (mainFormat == kRawPlusJPEG) return subFormat <= kMaxSubFormat;
  return subFormat == 0 && mainFormat <= kLastFormatCode;
}

UInt32 ImageDataSizeOf(const ReleaseImageType& type, const UInt32 sizes[kImageDataSizeWords]) {
  // A raw image has a size word only at image size 0. JPEG takes the row of its quality (5, 3 or
  // 2), and any other quality or format gives 0.
  if (type.FullViewFileFormat == kFormatRaw) return type.ImageSize == 0 ? sizes[kVXRLarge] : 0;
  if (type.FullViewFileFormat != kFormatJPEG) return 0;
  for (const QualityWords& q : kJPEGWords)
    if (q.quality == type.CompQuality) return JPEGDataSize(q, type.ImageSize, sizes);
  return 0;
}

}  // namespace camlink
