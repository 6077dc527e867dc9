// How a tone-curve window reaches the camera's tables and the run's result:
// the driver's getGammaLookupTable and setGammaLookupTable (size, record; 7
// for a missing slot), and the application's result value. No calls: no
// table. ToneCurveDriverOf builds one over the running application's table.
#pragma once

#include <functional>

#include "setui/common/DriverSlots.h"

namespace setui {

// What the tone-curve windows answer besides the driver's status: a curve
// or file refused, no driver table, a table number past the window's.
constexpr UInt32 kToneCurveRefused = 96;
constexpr UInt32 kToneCurveNoTable = 98;
constexpr UInt32 kToneCurveNoSuchTable = 99;

struct ToneCurveDriver {
  std::function<UInt32(UInt32 size, void* record)> getGammaLookupTable;
  std::function<UInt32(UInt32 size, void* record)> setGammaLookupTable;
  std::function<void(UInt32 result)> setResult;
};

// The table of the application `app` (with its camera object first on a
// dsbaseAPI table); the result goes to whichever application then runs.
// Without a table only the result can be stored.
template <typename App>
ToneCurveDriver ToneCurveDriverOf(App* app) {
  if (app == nullptr) return {};
  ToneCurveDriver driver;
  driver.setResult = [](UInt32 result) {
    if (App* running = App::GetBoss()) running->SetResultValue(result);
  };
  auto* table = app->GetTable();
  if (table == nullptr) return driver;
  const DriverSlots slots(table, app->GetCameraObject());
  driver.getGammaLookupTable = [slots](UInt32 size, void* record) { return slots.GetGammaLookupTable(size, record); };
  driver.setGammaLookupTable = [slots](UInt32 size, void* record) { return slots.SetGammaLookupTable(size, record); };
  return driver;
}

}  // namespace setui
