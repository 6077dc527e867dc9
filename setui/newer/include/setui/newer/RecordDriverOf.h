// The record driver of a newer plug-in's editor dialog: one record family's
// get and set slots of the running application's table (with its camera
// object first on a dsbaseAPI table; a NULL slot answers 7), and the
// application's result value.
#pragma once

#include "DriverTables.h"
#include "setui/common/RecordDriver.h"
#include "setui/common/ResultWords.h"

namespace setui::newer {

inline UInt32 CallSizedRecord(camlink::dslxSizedRecord slot, void* cameraObject, UInt32 size, void* record) {
  return slot ? slot(cameraObject, size, record) : kResultNoSlot;
}
inline UInt32 CallSizedRecord(camlink::dslSizedRecord slot, void*, UInt32 size, void* record) {
  return slot ? slot(size, record) : kResultNoSlot;
}

// `getSlot` and `setSlot` pick the family's slots from either table type
// (`[](auto& table) { return table.getJpegQuality; }`).
template <typename App, typename GetSlot, typename SetSlot>
RecordDriver RecordDriverOf(App* app, GetSlot getSlot, SetSlot setSlot) {
  if (app == nullptr || app->GetTable() == nullptr) return {};
  auto* table = app->GetTable();
  void* object = app->GetCameraObject();
  return {[table, object, getSlot](UInt32 size, void* record) {
            return CallSizedRecord(getSlot(*table), object, size, record);
          },
          [table, object, setSlot](UInt32 size, void* record) {
            return CallSizedRecord(setSlot(*table), object, size, record);
          },
          [](UInt32 result) {
            if (App* running = App::GetBoss()) running->SetResultValue(result);
          }};
}

}  // namespace setui::newer
