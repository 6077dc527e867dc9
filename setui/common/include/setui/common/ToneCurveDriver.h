// How a tone-curve window reaches the camera's tables and the run's result:
// the driver's getGammaLookupTable and setGammaLookupTable.
#pragma once

#include "setui/common/RecordDriver.h"

namespace setui {

// What the tone-curve windows answer besides the driver's status: a curve
// or file refused, no driver table, a table number past the window's.
constexpr UInt32 kToneCurveRefused = 96;
constexpr UInt32 kToneCurveNoTable = 98;
constexpr UInt32 kToneCurveNoSuchTable = 99;

using ToneCurveDriver = RecordDriver;

template <typename App>
ToneCurveDriver ToneCurveDriverOf(App* app) {
  return RecordDriverOf(
      app, [](auto& table) { return table.getGammaLookupTable; },
      [](auto& table) { return table.setGammaLookupTable; });
}

}  // namespace setui
