// The parameter records of remote shooting (release control) that the host
// hands to the library and the library hands back. Host byte order, fields in
// the order given, no gaps: every field lies on its natural boundary.
#pragma once

#include <cstddef>

#include "MacTypes.h"

namespace camlink {

// The record of control codes 7 (set) and 10 (get).
struct REMOTE_RELEASE_PARAMS {
  UInt8 CaptureMode;
  UInt8 CompQuality;
  UInt8 FullViewFileFormat;
  UInt8 ImageSize;
  UInt16 SelfTimer;
  UInt8 StrobeSetting;
  UInt8 Beep;
  UInt8 ExposureMode;
  UInt8 ImageMode;
  UInt8 DriveMode;
  UInt8 EZoom;
  UInt8 MLWeiMode;
  UInt8 AFDistance;
  UInt16 FocusPointSetting;
  UInt8 WhiteBalanceSetting;
  UInt8 SlowShutterSetting;
  UInt8 AFMode;
  UInt8 ImageStabilization;
  SInt8 Contrast;
  SInt8 ColorGain;
  SInt8 Sharpness;
  SInt8 Sensitivity;
  UInt16 ParameterSet;
  UInt16 ISO;
  UInt16 Av;
  UInt16 Tv;
  UInt8 ExposureCompensation;
  UInt8 FlashCompensation;
  UInt8 AebExposureCompensation;
  UInt8 EFLensID;
  UInt16 AvOpen;
  UInt16 AvMax;
  UInt16 FocalLength;
  UInt16 FocalLengthTele;
  UInt16 FocalLengthWide;
  UInt16 FocalLengthDenominator;
};
static_assert(sizeof(REMOTE_RELEASE_PARAMS) == 48);

// The record of control codes 18 (get) and 19 (set).
struct EXT_RELEASE_PARAM {
  UInt32 sizeOfThis;
  UInt32 version;
  UInt16 DispAV;
  SInt16 AvOpenApex;
  UInt16 EZoomSize;
  UInt16 MlSpotPos;
  UInt16 DispAvMax;
  UInt16 AvMaxApex;
  UInt16 ZoomStep;
  UInt16 EZoomStartPosition;
  UInt16 FocalLengthOfTele;
  UInt16 EZoomSizeOfTele;
  UInt16 PhotoEffect;
  UInt16 AFLight;
  UInt16 FlashQuantityCount;
  UInt16 FlashQuantity;
  UInt16 RotationAngle;
  UInt16 RotationSense;
  UInt16 KelvinValue;
  UInt16 ColorMatrix;
};
typedef EXT_RELEASE_PARAM* PEXT_RELEASE_PARAM;
static_assert(sizeof(EXT_RELEASE_PARAM) == 44);

// Value types of a PARAM_VALUE_LIST.
enum : UInt32 {
  kParamValueSInt8 = 1,
  kParamValueUInt8 = 2,
  kParamValueSInt16 = 3,
  kParamValueUInt16 = 4,
  kParamValueSInt32 = 5,
  kParamValueUInt32 = 6,
};

// The first value of a list; the others follow it at the same width.
union unit_type {
  SInt8 s_char;
  UInt8 u_char;
  SInt16 s_short;
  UInt16 u_short;
  SInt32 s_long;
  UInt32 u_long;
};

// The return record of control code 28, of variable length: numOfValues
// values of typeOfValue packed at their width from offset 8. For the
// image-type list numOfValues counts bytes, three per triple.
struct PARAM_VALUE_LIST {
  UInt32 numOfValues;
  UInt32 typeOfValue;
  unit_type value;
};
typedef PARAM_VALUE_LIST* PPARAM_VALUE_LIST;
constexpr UInt32 kParamValueListHeadBytes = 8;
static_assert(offsetof(PARAM_VALUE_LIST, value) == kParamValueListHeadBytes);
static_assert(sizeof(PARAM_VALUE_LIST) == 12);

// The parameter of control code 9.
struct REMOTE_RELEASE_TRANSFER_MODE {
  UInt16 mode;
  UInt8 path[2];
};
static_assert(sizeof(REMOTE_RELEASE_TRANSFER_MODE) == 4);

// The parameter of control code 12.
struct _REMOTE_RELEASE_RESET_CONDITION {
  UInt32 resetFlag;
};
static_assert(sizeof(_REMOTE_RELEASE_RESET_CONDITION) == 4);

}  // namespace camlink
