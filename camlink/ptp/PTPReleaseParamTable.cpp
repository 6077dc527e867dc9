/*
 * Gives each field of the two release-parameter records a table row: where the field sits, which
 * camera property feeds it, how a read value lands in it and how it is written back. Rows are
 * built from offsetof and sizeof, so they follow the record layouts. The functions only move
 * values between a record and a property's form; they do no exchanges. A row's read kind decides
 * what StoreReleaseField puts in a record, and the same row's write kind decides what
 * ReleaseFieldWriteValue hands back for sending.
 */
#include "ptp/PTPReleaseParamTable.h"

#include <cstddef>
#include <cstring>

#include "ReleaseControlRecords.h"

namespace camlink {
namespace {

using R = ReleaseFieldRead;
using W = ReleaseFieldWrite;

// Failure values stored when a property cannot be read; a one-byte field keeps only the low byte,
// so 0xFFFF stored there becomes 0xFF.
constexpr UInt16 kByteFailure = 0xFF;
constexpr UInt16 kSignedByteFailure = 0x7F;
constexpr UInt16 kWordFailure = 0xFFFF;

// The first two row members, offset and width, come from the record's own layout, so the table
// stays in step with the structure.
#define RRP(field) UInt16(offsetof(REMOTE_RELEASE_PARAMS, field)), UInt8(sizeof(REMOTE_RELEASE_PARAMS::field))
#define ERP(field) UInt16(offsetof(EXT_RELEASE_PARAM, field)), UInt8(sizeof(EXT_RELEASE_PARAM::field))

// An unsigned byte field: read as the byte, written as UINT8.
#define U8(field, code) \
  { RRP(field), code, R::kByte, kByteFailure, W::kAsIs, kPTPTypeUINT8 }
// A signed byte field: read as the byte, written as INT8.
#define S8(field, code) \
  { RRP(field), code, R::kByte, kSignedByteFailure, W::kAsIs, kPTPTypeINT8 }
// A 16-bit field read and written whole.
#define U16(rec, field, code) \
  { rec(field), code, R::kValue, kWordFailure, W::kAsIs, kPTPTypeUINT16 }
// Fixed rows have no property (code 0), are never read and are skipped by writes; the field always
// holds the given value.
#define FIXED(rec, field, value) \
  { rec(field), 0, R::kFixed, value, W::kNever, 0 }

// Reads and writes go through the rows in this order, one property exchange per row that has a
// property.
constexpr ReleaseParamField kReleaseParams[] = {
    U8(CaptureMode, 0xD005),
    U8(CompQuality, 0xD006),
    U8(FullViewFileFormat, 0xD007),
    U8(ImageSize, 0xD008),
    // Read from the high byte of the 16-bit value, written as a single byte.
    {RRP(SelfTimer), 0xD009, R::kHighByte, kWordFailure, W::kLowByte, kPTPTypeUINT8},
    U8(StrobeSetting, 0xD00A),
    U8(Beep, 0xD00B),
    U8(ExposureMode, 0xD00C),
    U8(ImageMode, 0xD00D),
    U8(DriveMode, 0xD00E),
    U8(EZoom, 0xD00F),
    U8(MLWeiMode, 0xD010),
    U8(AFDistance, 0xD011),
    {RRP(FocusPointSetting), 0xD012, R::kValue, 0, W::kAsIs, kPTPTypeUINT16},
    U8(WhiteBalanceSetting, 0xD013),
    U8(SlowShutterSetting, 0xD014),
    U8(AFMode, 0xD015),
    U8(ImageStabilization, 0xD016),
    S8(Contrast, 0xD017),
    S8(ColorGain, 0xD018),
    S8(Sharpness, 0xD019),
    S8(Sensitivity, 0xD01A),
    // Read from the high byte, written whole.
    {RRP(ParameterSet), 0xD01B, R::kHighByte, kWordFailure, W::kAsIs, kPTPTypeUINT16},
    // Written as its low byte with a zero high byte.
    {RRP(ISO), 0xD01C, R::kValue, kWordFailure, W::kLowByte, kPTPTypeUINT16},
    U16(RRP, Av, 0xD01D),
    U16(RRP, Tv, 0xD01E),
    U8(ExposureCompensation, 0xD01F),
    U8(FlashCompensation, 0xD020),
    U8(AebExposureCompensation, 0xD021),
    FIXED(RRP, EFLensID, kByteFailure),
    U16(RRP, AvOpen, 0xD023),
    U16(RRP, AvMax, 0xD024),
    U16(RRP, FocalLength, 0xD025),
    U16(RRP, FocalLengthTele, 0xD026),
    U16(RRP, FocalLengthWide, 0xD027),
    U16(RRP, FocalLengthDenominator, 0xD028),
};

// The extended record's sizeOfThis and version have no rows; the reader fills them separately.
constexpr ReleaseParamField kExtReleaseParams[] = {
    U16(ERP, DispAV, 0xD037),
    {ERP(AvOpenApex), 0xD038, R::kValue, kWordFailure, W::kAsIs, kPTPTypeINT16},
    U16(ERP, EZoomSize, 0xD039),
    U16(ERP, MlSpotPos, 0xD03A),
    U16(ERP, DispAvMax, 0xD03B),
    U16(ERP, AvMaxApex, 0xD03C),
    FIXED(ERP, ZoomStep, kWordFailure),
    {ERP(EZoomStartPosition), 0xD03D, R::kValue, kWordFailure, W::kLowByte, kPTPTypeUINT16},
    U16(ERP, FocalLengthOfTele, 0xD03E),
    U16(ERP, EZoomSizeOfTele, 0xD03F),
    U16(ERP, PhotoEffect, 0xD040),
    U16(ERP, AFLight, 0xD041),
    FIXED(ERP, FlashQuantityCount, kWordFailure),
    U16(ERP, FlashQuantity, 0xD042),
    U16(ERP, RotationAngle, 0xD043),
    {ERP(RotationSense), 0xD044, R::kValue, 0, W::kAsIs, kPTPTypeUINT16},
    FIXED(ERP, KelvinValue, kWordFailure),
    FIXED(ERP, ColorMatrix, kWordFailure),
};

#undef FIXED
#undef U16
#undef S8
#undef U8
#undef ERP
#undef RRP

void PutField(const ReleaseParamField& field, void* record, UInt16 value) {
  auto* at = static_cast<UInt8*>(record) + field.offset;
  // Width 1 keeps the low byte; width 2 copies the UInt16 in host byte order.
  if (field.width == 1) {
    *at = UInt8(value);
  } else {
    std::memcpy(at, &value, sizeof value);
  }
}

}  // namespace

// Spans over constexpr arrays, valid for the whole program.
std::span<const ReleaseParamField> ReleaseParamsFields() { return kReleaseParams; }
std::span<const ReleaseParamField> ExtReleaseParamsFields() { return kExtReleaseParams; }

UInt16 ReleaseFieldValue(const ReleaseParamField& field, const void* record) {
  const auto* at = static_cast<const UInt8*>(record) + field.offset;
  // One-byte fields widen without sign, so a signed -1 reads as 0x00FF; comparisons use the same
  // widening on both sides.
  if (field.width == 1) return *at;
  UInt16 value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void StoreReleaseField(const ReleaseParamField& field, void* record, bool readOK, UInt32 value) {
  // A failed read and a fixed row both store the failure value.
  if (!readOK || field.read == ReleaseFieldRead::kFixed) {
    PutField(field, record, field.failure);
    return;
  }
  switch (field.read) {
    case ReleaseFieldRead::kByte:
      // For a read of 0x1234, kByte stores 0x34 and kHighByte stores 0x12.
      PutField(field, record, UInt8(value));
      break;
    case ReleaseFieldRead::kHighByte:
      PutField(field, record, UInt8(value >> 8));
      break;
    default:
      // kValue keeps the low 16 bits of what was read.
      PutField(field, record, UInt16(value));
      break;
  }
}

UInt16 ReleaseFieldWriteValue(const ReleaseParamField& field, const void* record) {
  UInt16 value = ReleaseFieldValue(field, record);
  // kLowByte drops the high byte, so a field of 0x0148 is written as 0x0048.
  return field.write == ReleaseFieldWrite::kLowByte ? UInt16(value & 0xFF) : value;
}

}  // namespace camlink
