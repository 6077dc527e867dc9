/*
 * Moves a set between the dialog's ShotParam and the camera's develop-parameter calls, converting
 * each value with StoredValue and CameraValue. It also fills a set either cleared or with
 * defaults.
 */
#include "caminfo/ParamSets.h"

#include "remote/RemoteAPI.h"

namespace camlink {

SInt32 GetParamCamera(SInt16 set, ShotParam* outParam) {
  UInt32 valid = 0;
  SInt32 enhance = 0, noiseLevel = 0, colorLevel = 0, contrast = 0;
  // The noise level is read but dropped. A null outParam just reports the status.
  SInt32 status = APIGetDevelopParamSetting(UInt32(set), &valid, &enhance, &noiseLevel, &colorLevel, &contrast);
  if (status != 0 || !outParam) return status;
  outParam->index = set;
  outParam->valid = SInt16(valid & 0xFFFF);
  outParam->devParam.enhance = StoredValue(enhance);
  outParam->devParam.colorDepth = StoredValue(colorLevel);
  outParam->devParam.contrast = StoredValue(contrast);
  return status;
}

SInt32 SetParamCamera(const ShotParam& inParam) {
  const DEV_PARAM_SET_FORM_Y13& values = inParam.devParam;
  // The noise level is always written as 0, and the values go in the camera's order: enhancement,
  // noise, colour, contrast.
  return APISetDevelopParamSetting(UInt32(inParam.index), UInt32(inParam.valid), CameraValue(values.enhance), 0,
                                   CameraValue(values.colorDepth), CameraValue(values.contrast));
}

void ClearParam(ShotParam* param) {
  if (!param) return;
  param->valid = 0;
  param->devParam = {};
  param->reserve = 0;
}

void DefaultParam(SInt16 set, ShotParam* param) {
  if (!param) return;
  param->index = set;
  param->valid = 0;
  // Version 1, with each value stored as 2, which is camera value 0.
  param->devParam = {1, StoredValue(0), StoredValue(0), StoredValue(0)};
  param->reserve = 0;
}

}  // namespace camlink
