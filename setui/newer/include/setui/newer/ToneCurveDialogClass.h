// Registers the tone-curve dialog of a newer plug-in: the dialog reaches the
// camera through the running application's table (with its camera object
// first on a dsbaseAPI table; a NULL slot answers 7) and stores the run's
// result in it.
#pragma once

#include "DriverTables.h"
#include "URegistrar.h"
#include "setui/common/NewerToneCurveDialog.h"
#include "setui/common/ResultWords.h"

namespace setui::newer {

inline UInt32 CallSizedRecord(camlink::dslxSizedRecord slot, void* cameraObject, UInt32 size, void* record) {
  return slot ? slot(cameraObject, size, record) : kResultNoSlot;
}
inline UInt32 CallSizedRecord(camlink::dslSizedRecord slot, void*, UInt32 size, void* record) {
  return slot ? slot(size, record) : kResultNoSlot;
}

template <typename App>
ToneCurveDriver ToneCurveDriverOf(App* app) {
  if (app == nullptr || app->GetTable() == nullptr) return {};
  auto* table = app->GetTable();
  void* object = app->GetCameraObject();
  return {[table, object](UInt32 size, void* record) {
            return CallSizedRecord(table->getGammaLookupTable, object, size, record);
          },
          [table, object](UInt32 size, void* record) {
            return CallSizedRecord(table->setGammaLookupTable, object, size, record);
          },
          [](UInt32 result) {
            if (App* running = App::GetBoss()) running->SetResultValue(result);
          }};
}

template <typename App, CheckedSlots kChecked>
void RegisterToneCurveDialog() {
  URegistrar::RegisterClass(CToneCurveDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CToneCurveDialog(stream, ToneCurveDriverOf(App::GetBoss()), kChecked);
  });
}

}  // namespace setui::newer
