// setui_r210's camera-value tables: u16 elements, no end marker.
#pragma once

#include "setui/common/PFnMenuValues.h"
#include "setui/older/PFnValueTables.h"

namespace setui::r210 {

// Each setting gets a pair built from one source table: MakeVfromp over the table as given, and
// MakePfromv sized by the table's largest value plus one, so that the largest value still fits as
// an index; a table whose largest value is 12 gives 13 slots, 0 to 12.
inline auto vfrompTvHigh = MakeVfromp<UInt16>(pfnvalues::kTvHighR210);
inline auto pfromvTvHigh = MakePfromv<UInt16, LargestOf(pfnvalues::kTvHighR210) + 1>(pfnvalues::kTvHighR210);
inline auto vfrompAvHigh = MakeVfromp<UInt16>(pfnvalues::kAvHighR210);
inline auto pfromvAvHigh = MakePfromv<UInt16, LargestOf(pfnvalues::kAvHighR210) + 1>(pfnvalues::kAvHighR210);
inline auto vfrompNumHigh = MakeVfromp<UInt16>(pfnvalues::kNumHigh);
inline auto pfromvNumHigh = MakePfromv<UInt16, LargestOf(pfnvalues::kNumHigh) + 1>(pfnvalues::kNumHigh);
// The shutter pair, like the Tv high and Av high pairs above it, is built from the R210 variant of
// its source table.
inline auto vfrompShutter = MakeVfromp<UInt16>(pfnvalues::kShutterR210);
inline auto pfromvShutter = MakePfromv<UInt16, LargestOf(pfnvalues::kShutterR210) + 1>(pfnvalues::kShutterR210);
// From here on the source tables are the unsuffixed ones that setui_r220 also builds from, but
// here with UInt16 elements.
inline auto vfrompTvLow = MakeVfromp<UInt16>(pfnvalues::kTvLow);
inline auto pfromvTvLow = MakePfromv<UInt16, LargestOf(pfnvalues::kTvLow) + 1>(pfnvalues::kTvLow);
inline auto vfrompAvLow = MakeVfromp<UInt16>(pfnvalues::kAvLow);
inline auto pfromvAvLow = MakePfromv<UInt16, LargestOf(pfnvalues::kAvLow) + 1>(pfnvalues::kAvLow);
inline auto vfrompAEBNum = MakeVfromp<UInt16>(pfnvalues::kAEBNum);
inline auto pfromvAEBNum = MakePfromv<UInt16, LargestOf(pfnvalues::kAEBNum) + 1>(pfnvalues::kAEBNum);
inline auto vfrompNumLow = MakeVfromp<UInt16>(pfnvalues::kNumLow);
inline auto pfromvNumLow = MakePfromv<UInt16, LargestOf(pfnvalues::kNumLow) + 1>(pfnvalues::kNumLow);
inline auto vfrompAEmode = MakeVfromp<UInt16>(pfnvalues::kAEmode);
inline auto pfromvAEmode = MakePfromv<UInt16, LargestOf(pfnvalues::kAEmode) + 1>(pfnvalues::kAEmode);
inline auto vfrompMetering = MakeVfromp<UInt16>(pfnvalues::kMetering);
inline auto pfromvMetering = MakePfromv<UInt16, LargestOf(pfnvalues::kMetering) + 1>(pfnvalues::kMetering);
inline auto vfrompAFmode = MakeVfromp<UInt16>(pfnvalues::kAFmode);
inline auto pfromvAFmode = MakePfromv<UInt16, LargestOf(pfnvalues::kAFmode) + 1>(pfnvalues::kAFmode);
inline auto vfrompAFframe = MakeVfromp<UInt16>(pfnvalues::kAFframe);
inline auto pfromvAFframe = MakePfromv<UInt16, LargestOf(pfnvalues::kAFframe) + 1>(pfnvalues::kAFframe);
inline auto vfrompQuality = MakeVfromp<UInt16>(pfnvalues::kQuality);
inline auto pfromvQuality = MakePfromv<UInt16, LargestOf(pfnvalues::kQuality) + 1>(pfnvalues::kQuality);
// This is the pair that OfferWhiteBalanceRegisters below passes to OfferRegistered, for camera
// values 10 to 12.
inline auto vfrompWBmode = MakeVfromp<UInt16>(pfnvalues::kWBmode);
inline auto pfromvWBmode = MakePfromv<UInt16, LargestOf(pfnvalues::kWBmode) + 1>(pfnvalues::kWBmode);
// The develop pair feeds OfferProcessingSets, which offers camera values 2, 4 and 8.
inline auto vfrompDevelop = MakeVfromp<UInt16>(pfnvalues::kDevelop);
inline auto pfromvDevelop = MakePfromv<UInt16, LargestOf(pfnvalues::kDevelop) + 1>(pfnvalues::kDevelop);

// The PC white-balance registers 1 to 3 (camera values 10 to 12): the
// registered ones become menu items 10, 11, ... of 'P25g' in register order.
inline std::size_t OfferWhiteBalanceRegisters(const std::array<bool, 3>& registered) {
  // With registered {true, false, true}, registers 1 and 3 (values 10 and 12) become items 10 and
  // 11, and register 2 is left out. The value returned is OfferRegistered's, passed on unchanged.
  return OfferRegistered(pfromvWBmode, vfrompWBmode, {10, 11, 12}, 10, registered);
}

// The processing-parameter sets 1 to 3 (camera values 2, 4, 8): the
// registered ones become menu items 2, 3, ... of 'P25h' in set order.
inline std::size_t OfferProcessingSets(const std::array<bool, 3>& registered) {
  // With all three sets registered, values 2, 4 and 8 become items 2, 3 and 4; with only set 3
  // registered, value 8 becomes item 2.
  return OfferRegistered(pfromvDevelop, vfrompDevelop, {2, 4, 8}, 2, registered);
}

}  // namespace setui::r210
