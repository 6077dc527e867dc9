// The older tone-curve windows' tests: a camera of the test's own holding
// the user curves as 56-byte records, reached through a window's driver
// calls or through a driver table whose slots may be NULL, and the bytes
// of an older tone-curve file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DriverRecords.h"
#include "DriverTables.h"
#include "setui/common/ToneCurveDriver.h"

namespace setuitest {

using camlink::tagDS_DEV_GAMMA_LUT_R210;

struct OlderToneCurveCamera {
  std::array<tagDS_DEV_GAMMA_LUT_R210, 3> tables{};
  // The status of the next reads of table t (index t), of the next writes.
  std::array<UInt32, 4> getStatus{};
  UInt32 setStatus = 0;
  // "get t" and "set t", with the size of every call checked.
  std::vector<std::string> calls;
  std::optional<UInt32> result;

  // Calls straight into this camera.
  setui::ToneCurveDriver Driver();
  // The same through a driver table whose named slots are NULL, as the
  // plug-ins build it from their application.
  setui::ToneCurveDriver TableDriver(bool getSlot, bool setSlot);
};

// A record of table `table` whose three channels are `points` (x, y) * 4.
tagDS_DEV_GAMMA_LUT_R210 Record(UInt32 table, UInt32 valid, std::array<std::array<UInt16, 2>, 4> points);

// An older tone-curve file of `format`: red, green and blue each the four
// points (x, y) given, as s32.
std::vector<UInt8> OlderToneCurveFileBytes(UInt32 format, const std::array<std::array<SInt32, 2>, 4>& red,
                                           const std::array<std::array<SInt32, 2>, 4>& green,
                                           const std::array<std::array<SInt32, 2>, 4>& blue);

}  // namespace setuitest
