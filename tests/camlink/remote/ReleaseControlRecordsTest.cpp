// The release-control records cross the host interface: every field at its
// designed offset, no gaps.
#include "ReleaseControlRecords.h"

#include <cstddef>

namespace camlink {
namespace {

#define AT(record, field, offset) static_assert(offsetof(record, field) == offset, #record "." #field)

// CompQuality, FullViewFileFormat and ImageSize sit at offsets 1 to 3 and SelfTimer at 4, so those
// first four fields each take one byte.
AT(REMOTE_RELEASE_PARAMS, CaptureMode, 0);
AT(REMOTE_RELEASE_PARAMS, CompQuality, 1);
AT(REMOTE_RELEASE_PARAMS, FullViewFileFormat, 2);
AT(REMOTE_RELEASE_PARAMS, ImageSize, 3);
AT(REMOTE_RELEASE_PARAMS, SelfTimer, 4);
// SelfTimer takes offsets 4 and 5, so StrobeSetting begins at 6.
AT(REMOTE_RELEASE_PARAMS, StrobeSetting, 6);
AT(REMOTE_RELEASE_PARAMS, Beep, 7);
AT(REMOTE_RELEASE_PARAMS, ExposureMode, 8);
AT(REMOTE_RELEASE_PARAMS, ImageMode, 9);
AT(REMOTE_RELEASE_PARAMS, DriveMode, 10);
AT(REMOTE_RELEASE_PARAMS, EZoom, 11);
AT(REMOTE_RELEASE_PARAMS, MLWeiMode, 12);
AT(REMOTE_RELEASE_PARAMS, AFDistance, 13);
AT(REMOTE_RELEASE_PARAMS, FocusPointSetting, 14);
AT(REMOTE_RELEASE_PARAMS, WhiteBalanceSetting, 16);
AT(REMOTE_RELEASE_PARAMS, SlowShutterSetting, 17);
AT(REMOTE_RELEASE_PARAMS, AFMode, 18);
AT(REMOTE_RELEASE_PARAMS, ImageStabilization, 19);
AT(REMOTE_RELEASE_PARAMS, Contrast, 20);
AT(REMOTE_RELEASE_PARAMS, ColorGain, 21);
AT(REMOTE_RELEASE_PARAMS, Sharpness, 22);
AT(REMOTE_RELEASE_PARAMS, Sensitivity, 23);
AT(REMOTE_RELEASE_PARAMS, ParameterSet, 24);
AT(REMOTE_RELEASE_PARAMS, ISO, 26);
AT(REMOTE_RELEASE_PARAMS, Av, 28);
AT(REMOTE_RELEASE_PARAMS, Tv, 30);
AT(REMOTE_RELEASE_PARAMS, ExposureCompensation, 32);
AT(REMOTE_RELEASE_PARAMS, FlashCompensation, 33);
AT(REMOTE_RELEASE_PARAMS, AebExposureCompensation, 34);
AT(REMOTE_RELEASE_PARAMS, EFLensID, 35);
AT(REMOTE_RELEASE_PARAMS, AvOpen, 36);
AT(REMOTE_RELEASE_PARAMS, AvMax, 38);
AT(REMOTE_RELEASE_PARAMS, FocalLength, 40);
AT(REMOTE_RELEASE_PARAMS, FocalLengthTele, 42);
AT(REMOTE_RELEASE_PARAMS, FocalLengthWide, 44);
AT(REMOTE_RELEASE_PARAMS, FocalLengthDenominator, 46);
// The last field, FocalLengthDenominator, starts at 46 and is two bytes wide, and 46 + 2 = 48, so
// the record ends with no trailing padding.
static_assert(sizeof(REMOTE_RELEASE_PARAMS) == 48);

AT(EXT_RELEASE_PARAM, sizeOfThis, 0);
AT(EXT_RELEASE_PARAM, version, 4);
AT(EXT_RELEASE_PARAM, DispAV, 8);
AT(EXT_RELEASE_PARAM, AvOpenApex, 10);
AT(EXT_RELEASE_PARAM, EZoomSize, 12);
AT(EXT_RELEASE_PARAM, MlSpotPos, 14);
AT(EXT_RELEASE_PARAM, DispAvMax, 16);
AT(EXT_RELEASE_PARAM, AvMaxApex, 18);
AT(EXT_RELEASE_PARAM, ZoomStep, 20);
AT(EXT_RELEASE_PARAM, EZoomStartPosition, 22);
AT(EXT_RELEASE_PARAM, FocalLengthOfTele, 24);
AT(EXT_RELEASE_PARAM, EZoomSizeOfTele, 26);
AT(EXT_RELEASE_PARAM, PhotoEffect, 28);
AT(EXT_RELEASE_PARAM, AFLight, 30);
AT(EXT_RELEASE_PARAM, FlashQuantityCount, 32);
AT(EXT_RELEASE_PARAM, FlashQuantity, 34);
AT(EXT_RELEASE_PARAM, RotationAngle, 36);
AT(EXT_RELEASE_PARAM, RotationSense, 38);
AT(EXT_RELEASE_PARAM, KelvinValue, 40);
AT(EXT_RELEASE_PARAM, ColorMatrix, 42);
// From DispAV at 8 to ColorMatrix at 42, every field is two bytes, and 42 + 2 = 44.
static_assert(sizeof(EXT_RELEASE_PARAM) == 44);

// The values start at offset 8, right after the two counters.
AT(PARAM_VALUE_LIST, numOfValues, 0);
// numOfValues and typeOfValue are four bytes each, which is why value starts at 8.
AT(PARAM_VALUE_LIST, typeOfValue, 4);
AT(PARAM_VALUE_LIST, value, 8);
// The list's own size is not pinned because its values run on past the head; only the four-byte
// unit_type is checked.
static_assert(sizeof(unit_type) == 4);

AT(REMOTE_RELEASE_TRANSFER_MODE, mode, 0);
// mode takes two bytes, so path fills offsets 2 and 3 of the four-byte record.
AT(REMOTE_RELEASE_TRANSFER_MODE, path, 2);
static_assert(sizeof(REMOTE_RELEASE_TRANSFER_MODE) == 4);
AT(_REMOTE_RELEASE_RESET_CONDITION, resetFlag, 0);
// resetFlag is the only field checked, and the record is exactly four bytes.
static_assert(sizeof(_REMOTE_RELEASE_RESET_CONDITION) == 4);

#undef AT

}  // namespace
}  // namespace camlink
