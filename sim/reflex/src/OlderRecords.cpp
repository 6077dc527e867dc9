/*
 * Checks and stores the two fixed-size records of the oldest models: the PC white-balance
 * registers and the personal-function record. Both are kept in the camera's generic `records` map
 * through storeRecord and storedRecord, under the operation family names that sizedRecord derives.
 * checkSizedRecord is the gate sizedRecord calls before any read or write. The other functions let
 * tests seed and inspect the same entries the driver reads and writes.
 */
#include <algorithm>
#include <cstring>

#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexSettingRecords.h"

namespace sim::reflex {
namespace {

// These strings must equal the slot name with its "get"/"set" prefix removed, because sizedRecord
// keys records by that remainder.
constexpr const char* kWhiteBalance = "WhiteBalanceParameters";
constexpr const char* kPersonalFunctions = "PersonalFunctionSetting";

}  // namespace

// Families other than these two pass unchecked, whatever their size.
dsERRORCODE checkSizedRecord(const std::string& family, UInt32 size, const void* record) {
  if (family == kWhiteBalance) {
    // recordSelector answers 0 for a record too short to hold the register number, so such a
    // record is refused here too.
    const UInt32 number = recordSelector(family, size, record);
    return number >= 1 && number <= 3 ? 0 : kDrvBadArgument;
  }
  if (family == kPersonalFunctions) {
    camlink::dsPERSONAL_FUNCTION_SETTING setting{};
    if (size != sizeof setting) return kDrvBadArgument;
    std::memcpy(&setting, record, sizeof setting);
    // The caller must store both block lengths before every read as well as every write; a zeroed
    // record is refused.
    return setting.lengthA == 64 && setting.lengthB == 50 ? 0 : kDrvBadArgument;
  }
  return 0;
}

void storeWhiteBalanceRegister(Camera& camera, UInt32 number, const std::string& caption,
                               const std::array<UInt16, 24>& values) {
  // The record starts zeroed, so a caption shorter than the field stays terminated, and a caption
  // that fills the field does not.
  camlink::dsWHITE_BALANCE_PARAMS record{};
  record.registerNumber = number;
  record.registered = 1;
  std::memcpy(record.caption, caption.data(), std::min(caption.size(), sizeof record.caption));
  std::copy(values.begin(), values.end(), record.values);
  storeRecord(camera, kWhiteBalance, record);
}

// When nothing of the record's size is stored for that register, storedRecord answers an all-zero
// record, which reads as unregistered.
camlink::dsWHITE_BALANCE_PARAMS whiteBalanceRegister(const Camera& camera, UInt32 number) {
  return storedRecord<camlink::dsWHITE_BALANCE_PARAMS>(camera, kWhiteBalance, number);
}

camlink::dsPERSONAL_FUNCTION_SETTING personalFunctionSetting(const Camera& camera) {
  return storedRecord<camlink::dsPERSONAL_FUNCTION_SETTING>(camera, kPersonalFunctions);
}

void storePersonalFunctionSetting(Camera& camera, const camlink::dsPERSONAL_FUNCTION_SETTING& setting) {
  storeRecord(camera, kPersonalFunctions, setting);
}

}  // namespace sim::reflex
