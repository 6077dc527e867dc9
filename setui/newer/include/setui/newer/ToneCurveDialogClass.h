// Registers the tone-curve dialog of a newer plug-in: the dialog reaches the
// camera's gamma tables through the running application's table and stores
// the run's result in it.
#pragma once

#include "URegistrar.h"
#include "setui/common/NewerToneCurveDialog.h"
#include "setui/newer/RecordDriverOf.h"

namespace setui::newer {

template <typename App>
ToneCurveDriver ToneCurveDriverOf(App* app) {
  return RecordDriverOf(
      app, [](auto& table) { return table.getGammaLookupTable; },
      [](auto& table) { return table.setGammaLookupTable; });
}

template <typename App, CheckedSlots kChecked>
void RegisterToneCurveDialog() {
  URegistrar::RegisterClass(CToneCurveDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CToneCurveDialog(stream, ToneCurveDriverOf(App::GetBoss()), kChecked);
  });
}

}  // namespace setui::newer
