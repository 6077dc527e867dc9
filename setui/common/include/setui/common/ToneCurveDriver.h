// How a tone-curve window reaches the camera's tables and the run's result:
// the driver's getGammaLookupTable and setGammaLookupTable (size, record; 7
// for a missing slot), and the application's result value. No calls: no
// table. ToneCurveDriverOf builds one over the running application's table.
#pragma once

#include <functional>

#include "DriverTables.h"
#include "setui/common/ResultWords.h"

namespace setui {

struct ToneCurveDriver {
  std::function<UInt32(UInt32 size, void* record)> getGammaLookupTable;
  std::function<UInt32(UInt32 size, void* record)> setGammaLookupTable;
  std::function<void(UInt32 result)> setResult;
};

inline UInt32 CallSizedRecord(camlink::dslxSizedRecord slot, void* cameraObject, UInt32 size, void* record) {
  return slot ? slot(cameraObject, size, record) : kResultNoSlot;
}
inline UInt32 CallSizedRecord(camlink::dslSizedRecord slot, void*, UInt32 size, void* record) {
  return slot ? slot(size, record) : kResultNoSlot;
}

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
  void* object = app->GetCameraObject();
  driver.getGammaLookupTable = [table, object](UInt32 size, void* record) {
    return CallSizedRecord(table->getGammaLookupTable, object, size, record);
  };
  driver.setGammaLookupTable = [table, object](UInt32 size, void* record) {
    return CallSizedRecord(table->setGammaLookupTable, object, size, record);
  };
  return driver;
}

}  // namespace setui
