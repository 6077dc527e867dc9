// How a tone-curve window reaches the camera's tables and the run's result:
// the driver's getGammaLookupTable and setGammaLookupTable.
#pragma once

#include "setui/common/RecordDriver.h"

namespace setui {

using ToneCurveDriver = RecordDriver;

template <typename App>
ToneCurveDriver ToneCurveDriverOf(App* app) {
  return RecordDriverOf(
      app, [](auto& table) { return table.getGammaLookupTable; },
      [](auto& table) { return table.setGammaLookupTable; });
}

}  // namespace setui
