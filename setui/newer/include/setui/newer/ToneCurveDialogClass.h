// Registers the tone-curve dialog of a newer plug-in: the dialog reaches the
// camera through the running application's table and stores the run's
// result in it.
#pragma once

#include "URegistrar.h"
#include "setui/common/ToneCurveDriver.h"
#include "setui/newer/ToneCurveDialog.h"

namespace setui::newer {

template <typename App, CheckedSlots kChecked>
void RegisterToneCurveDialog() {
  URegistrar::RegisterClass(CToneCurveDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CToneCurveDialog(stream, ToneCurveDriverOf(App::GetBoss()), kChecked);
  });
}

}  // namespace setui::newer
