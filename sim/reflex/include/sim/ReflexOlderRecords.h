// The records the oldest models' settings windows exchange by size: the
// PC white-balance registers (88 bytes, register number 1 to 3 first) and
// the fixed 114-byte personal-function record, whose two block lengths
// (64, 50) the caller stores before every read and write. The drivers
// refuse such a record that is not so (kDrvBadArgument); tests seed and
// inspect the camera's here.
#pragma once

#include <array>
#include <string>

#include "DriverRecords.h"
#include "sim/ReflexWorld.h"

namespace sim::reflex {

// kDrvBadArgument for a record of `family` the drivers refuse, else 0.
dsERRORCODE checkSizedRecord(const std::string& family, UInt32 size, const void* record);

// Register `number` (1 to 3) of the camera: registered with `caption`
// (at most 32 bytes) and `values`.
void storeWhiteBalanceRegister(Camera& camera, UInt32 number, const std::string& caption,
                               const std::array<UInt16, 24>& values = {});
camlink::dsWHITE_BALANCE_PARAMS whiteBalanceRegister(const Camera& camera, UInt32 number);

camlink::dsPERSONAL_FUNCTION_SETTING personalFunctionSetting(const Camera& camera);
void storePersonalFunctionSetting(Camera& camera, const camlink::dsPERSONAL_FUNCTION_SETTING& setting);

}  // namespace sim::reflex
