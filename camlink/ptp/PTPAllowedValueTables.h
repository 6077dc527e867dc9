// The tables behind release-control codes 27 to 29: which property each
// parameter identifier names, how wide one allowed value of a data type is,
// the image-type triples of the camera's format codes and the image data size
// of an image type. Pure.
#pragma once

#include "MacTypes.h"

namespace camlink {

constexpr UInt16 kPropImageTypes = 0xD02C;
constexpr UInt16 kPropZoomPosition = 0xD02A;
constexpr UInt16 kPropImageDataSizes = 0xD048;
// Identifier of the supported image types.
constexpr UInt32 kParamIDImageTypes = 39;
// The image-type list: at most 16 camera values of two triples each.
constexpr UInt32 kMaxImageTypeValues = 16;
constexpr UInt32 kImageTypeTripleBytes = 3;
constexpr UInt32 kImageTypeListBytes = 8 + kMaxImageTypeValues * 2 * kImageTypeTripleBytes;
// The range part of a descriptor that the zoom position's list copies.
constexpr UInt32 kZoomRangeListBytes = 444;

// The property of a parameter identifier; 0 for an identifier outside the
// table.
UInt16 AllowedValueProperty(UInt32 paramID);

// Bytes of one enumeration value of a PTP data type (64 for a string, 0 for
// a type the list does not know).
UInt32 AllowedValueWidth(UInt16 dataType);

// Writes the triple (format, size, quality) of a camera format code at
// **uCharP and advances *uCharP by three. `rawQuality` is the compression
// quality of a raw image.
void GetRCSupportFormat(UInt32 formatType, UInt8** uCharP, UInt8 rawQuality);

// Whether a camera image type (the main format code and the code of the
// image recorded beside it) is listed: a listed type gives two triples, the
// main format's and the sub format's.
bool IsListedImageType(UInt32 mainFormat, UInt32 subFormat);

// The image type of control code 29 (size first, then format, then quality).
struct ReleaseImageType {
  UInt8 ImageSize;
  UInt8 FullViewFileFormat;
  UInt8 CompQuality;
};

// Words of the image data sizes property after its count word.
constexpr UInt32 kImageDataSizeWords = 19;
// The data size of an image type from the property's words (`sizes[0]` is the
// word after the count); 0 for a type without one.
UInt32 ImageDataSizeOf(const ReleaseImageType& type, const UInt32 sizes[kImageDataSizeWords]);

}  // namespace camlink
