// setui_r210's personal functions: the fixed 114-byte record read and
// written whole through the driver's table, both block lengths preset.
#pragma once

#include "DriverRecords.h"
#include "DriverTables.h"
#include "setui/common/ResultWords.h"

namespace setui {

constexpr UInt16 kPFnSettingLengthA = 64;
constexpr UInt16 kPFnSettingLengthB = 50;

// A zeroed record with both block lengths.
inline camlink::dsPERSONAL_FUNCTION_SETTING EmptyPFnSetting() {
  camlink::dsPERSONAL_FUNCTION_SETTING record{};
  record.lengthA = kPFnSettingLengthA;
  record.lengthB = kPFnSettingLengthB;
  return record;
}

// Reads the camera's record into *record: 0, 7 for a missing slot, or the
// driver's status; *record changes only on 0. The lengths are the caller's
// to store before the call; what the driver leaves in them is not checked
// (the fields are read by their fixed offsets).
inline UInt32 GetPFnSetting(const camlink::dsEXPBASEAPI_FUNCTBL& table, camlink::dsPERSONAL_FUNCTION_SETTING* record) {
  if (!table.getPersonalFunctionSetting) return kResultNoSlot;
  camlink::dsPERSONAL_FUNCTION_SETTING read = EmptyPFnSetting();
  if (UInt32 status = table.getPersonalFunctionSetting(sizeof read, &read)) return status;
  *record = read;
  return 0;
}

// Writes `record`'s states and options with both block lengths: 0, 7 for a
// missing slot, or the driver's status.
inline UInt32 SetPFnSetting(const camlink::dsEXPBASEAPI_FUNCTBL& table,
                            const camlink::dsPERSONAL_FUNCTION_SETTING& record) {
  if (!table.setPersonalFunctionSetting) return kResultNoSlot;
  camlink::dsPERSONAL_FUNCTION_SETTING written = record;
  written.lengthA = kPFnSettingLengthA;
  written.lengthB = kPFnSettingLengthB;
  return table.setPersonalFunctionSetting(sizeof written, &written);
}

}  // namespace setui
