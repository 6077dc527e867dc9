// How a plug-in's editor dialog or window reaches the camera: one driver
// record family's get and set calls (size, record; 7 for a missing slot) and
// the application's result value. No calls: no table.
#pragma once

#include <functional>

#include "DriverTables.h"
#include "setui/common/ResultWords.h"

namespace setui {

struct RecordDriver {
  std::function<UInt32(UInt32 size, void* record)> get;
  std::function<UInt32(UInt32 size, void* record)> set;
  std::function<void(UInt32 result)> setResult;

  bool HasTable() const { return get && set; }
};

inline UInt32 CallSizedRecord(camlink::dslxSizedRecord slot, void* cameraObject, UInt32 size, void* record) {
  return slot ? slot(cameraObject, size, record) : kResultNoSlot;
}
inline UInt32 CallSizedRecord(camlink::dslSizedRecord slot, void*, UInt32 size, void* record) {
  return slot ? slot(size, record) : kResultNoSlot;
}

// The family's slots of the application `app`'s table (with its camera
// object first on a dsbaseAPI table); `getSlot` and `setSlot` pick them from
// either table type (`[](auto& table) { return table.getJpegQuality; }`).
// The result goes to whichever application then runs; without a table only
// the result can be stored.
template <typename App, typename GetSlot, typename SetSlot>
RecordDriver RecordDriverOf(App* app, GetSlot getSlot, SetSlot setSlot) {
  if (app == nullptr) return {};
  RecordDriver driver;
  driver.setResult = [](UInt32 result) {
    if (App* running = App::GetBoss()) running->SetResultValue(result);
  };
  auto* table = app->GetTable();
  if (table == nullptr) return driver;
  void* object = app->GetCameraObject();
  driver.get = [table, object, getSlot](UInt32 size, void* record) {
    return CallSizedRecord(getSlot(*table), object, size, record);
  };
  driver.set = [table, object, setSlot](UInt32 size, void* record) {
    return CallSizedRecord(setSlot(*table), object, size, record);
  };
  return driver;
}

}  // namespace setui
