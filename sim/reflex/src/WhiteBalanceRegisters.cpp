/*
 * Stores and reads a camera's white-balance entries as WhiteBalanceParameters records keyed by
 * their register number.
 */
#include "sim/ReflexWhiteBalance.h"

#include <algorithm>

#include "sim/ReflexSettingRecords.h"

namespace sim::reflex {
namespace {

constexpr const char* kFamily = "WhiteBalanceParameters";

}  // namespace

bool isWhiteBalanceRegister(UInt32 registerNumber) {
  // Register numbers run from 1 to kWhiteBalanceRegisters inclusive; 0 is rejected.
  return registerNumber >= 1 && registerNumber <= kWhiteBalanceRegisters;
}

void registerWhiteBalance(Camera& camera, UInt32 number, std::string_view caption, const std::array<UInt8, 8>& data) {
  camlink::dsWHITE_BALANCE_PARAMS2 entry{number, 1, {}, {}};
  // Copies at most the field's size; the zero-initialized entry leaves shorter captions ending in
  // zeros.
  caption.copy(entry.caption, sizeof entry.caption);
  std::copy(data.begin(), data.end(), entry.data);
  storeRecord(camera, kFamily, entry);
}

camlink::dsWHITE_BALANCE_PARAMS2 whiteBalanceEntry(const Camera& camera, UInt32 number) {
  auto entry = storedRecord<camlink::dsWHITE_BALANCE_PARAMS2>(camera, kFamily, number);
  // Overwrites registerNumber so the returned entry carries the requested number whatever
  // storedRecord found.
  entry.registerNumber = number;
  return entry;
}

}  // namespace sim::reflex
