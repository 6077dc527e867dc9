// setui_r220's camera-value tables: the personal-function ones with u32
// elements and the end marker, the processing-parameter ones u16 without.
#pragma once

#include "setui/common/PFnMenuValues.h"
#include "setui/older/PFnValueTables.h"

namespace setui::r220 {

// Unlike setui_r210's pairs, these personal-function pairs use UInt32 elements. Each pairs
// MakeVfromp over the source table with MakePfromv sized by that table's largest value plus one;
// for example, a largest value of 30 gives slots 0 to 30.
inline auto vfrompTvHigh = MakeVfromp<UInt32>(pfnvalues::kTvHighR220);
inline auto pfromvTvHigh = MakePfromv<UInt32, LargestOf(pfnvalues::kTvHighR220) + 1>(pfnvalues::kTvHighR220);
inline auto vfrompAvHigh = MakeVfromp<UInt32>(pfnvalues::kAvHighR220);
inline auto pfromvAvHigh = MakePfromv<UInt32, LargestOf(pfnvalues::kAvHighR220) + 1>(pfnvalues::kAvHighR220);
// Shutter, like Tv high and Av high, comes from the R220 variant of its table. The rest share
// their source tables with setui_r210 but not its element width.
inline auto vfrompShutter = MakeVfromp<UInt32>(pfnvalues::kShutterR220);
inline auto pfromvShutter = MakePfromv<UInt32, LargestOf(pfnvalues::kShutterR220) + 1>(pfnvalues::kShutterR220);
inline auto vfrompTvLow = MakeVfromp<UInt32>(pfnvalues::kTvLow);
inline auto pfromvTvLow = MakePfromv<UInt32, LargestOf(pfnvalues::kTvLow) + 1>(pfnvalues::kTvLow);
inline auto vfrompAvLow = MakeVfromp<UInt32>(pfnvalues::kAvLow);
inline auto pfromvAvLow = MakePfromv<UInt32, LargestOf(pfnvalues::kAvLow) + 1>(pfnvalues::kAvLow);
inline auto vfrompAEBNum = MakeVfromp<UInt32>(pfnvalues::kAEBNum);
inline auto pfromvAEBNum = MakePfromv<UInt32, LargestOf(pfnvalues::kAEBNum) + 1>(pfnvalues::kAEBNum);
// setui_r210 also builds a pair from kNumHigh; here only the low pair is built.
inline auto vfrompNumLow = MakeVfromp<UInt32>(pfnvalues::kNumLow);
inline auto pfromvNumLow = MakePfromv<UInt32, LargestOf(pfnvalues::kNumLow) + 1>(pfnvalues::kNumLow);
inline auto vfrompAEmode = MakeVfromp<UInt32>(pfnvalues::kAEmode);
inline auto pfromvAEmode = MakePfromv<UInt32, LargestOf(pfnvalues::kAEmode) + 1>(pfnvalues::kAEmode);
inline auto vfrompMetering = MakeVfromp<UInt32>(pfnvalues::kMetering);
inline auto pfromvMetering = MakePfromv<UInt32, LargestOf(pfnvalues::kMetering) + 1>(pfnvalues::kMetering);
inline auto vfrompAFmode = MakeVfromp<UInt32>(pfnvalues::kAFmode);
inline auto pfromvAFmode = MakePfromv<UInt32, LargestOf(pfnvalues::kAFmode) + 1>(pfnvalues::kAFmode);
inline auto vfrompAFframe = MakeVfromp<UInt32>(pfnvalues::kAFframe);
inline auto pfromvAFframe = MakePfromv<UInt32, LargestOf(pfnvalues::kAFframe) + 1>(pfnvalues::kAFframe);
inline auto vfrompQuality = MakeVfromp<UInt32>(pfnvalues::kQuality);
inline auto pfromvQuality = MakePfromv<UInt32, LargestOf(pfnvalues::kQuality) + 1>(pfnvalues::kQuality);
// The white-balance pair serves OfferWhiteBalanceRegisters at the end of the file, for camera
// values 10 to 12.
inline auto vfrompWBmode = MakeVfromp<UInt32>(pfnvalues::kWBmode);
inline auto pfromvWBmode = MakePfromv<UInt32, LargestOf(pfnvalues::kWBmode) + 1>(pfnvalues::kWBmode);
// The develop pair is built here but, unlike in setui_r210, no function in this file offers
// registered sets through it.
inline auto vfrompDevelop = MakeVfromp<UInt32>(pfnvalues::kDevelop);
inline auto pfromvDevelop = MakePfromv<UInt32, LargestOf(pfnvalues::kDevelop) + 1>(pfnvalues::kDevelop);
// From here the processing-parameter pairs switch to UInt16 elements, the width setui_r210 uses
// for all its pairs.
inline auto vfrompToneCurve = MakeVfromp<UInt16>(pfnvalues::kToneCurve);
inline auto pfromvToneCurve = MakePfromv<UInt16, LargestOf(pfnvalues::kToneCurve) + 1>(pfnvalues::kToneCurve);
inline auto vfrompIntensity = MakeVfromp<UInt16>(pfnvalues::kIntensity);
inline auto pfromvIntensity = MakePfromv<UInt16, LargestOf(pfnvalues::kIntensity) + 1>(pfnvalues::kIntensity);
inline auto vfrompObject = MakeVfromp<UInt16>(pfnvalues::kObject);
inline auto pfromvObject = MakePfromv<UInt16, LargestOf(pfnvalues::kObject) + 1>(pfnvalues::kObject);
// The normal and fine pairs follow the same pattern: each lookup is sized from its own table's
// largest value, so the lookups' sizes can differ from table to table.
inline auto vfrompNormal = MakeVfromp<UInt16>(pfnvalues::kNormal);
inline auto pfromvNormal = MakePfromv<UInt16, LargestOf(pfnvalues::kNormal) + 1>(pfnvalues::kNormal);
inline auto vfrompFine = MakeVfromp<UInt16>(pfnvalues::kFine);
inline auto pfromvFine = MakePfromv<UInt16, LargestOf(pfnvalues::kFine) + 1>(pfnvalues::kFine);

// The PC white-balance registers 1 to 3 (camera values 10 to 12): the
// registered ones become menu items 10, 11, ... of 'P25g' in register order.
inline std::size_t OfferWhiteBalanceRegisters(const std::array<bool, 3>& registered) {
  // This gives the same values and items as setui_r210's version, but OfferRegistered is handed
  // the UInt32 tables here. If only register 2 is registered, value 11 becomes item 10.
  return OfferRegistered(pfromvWBmode, vfrompWBmode, {10, 11, 12}, 10, registered);
}

}  // namespace setui::r220
