// Registers the white-balance dialog of a newer plug-in: the dialog reaches
// the camera's white-balance entries through the running application's
// table, stores the run's result in it and reads the plug-in's files.
#pragma once

#include "URegistrar.h"
#include "setui/common/RecordDriver.h"
#include "setui/newer/WhiteBalanceDialog.h"

namespace setui::newer {

// `kFileVersion`: the version word of the plug-in's white-balance files.
template <typename App, UInt32 kFileVersion>
void RegisterWhiteBalanceDialog() {
  URegistrar::RegisterClass(CWhiteBalanceDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CWhiteBalanceDialog(stream,
                                   RecordDriverOf(
                                       App::GetBoss(), [](auto& table) { return table.getWhiteBalanceParameters; },
                                       [](auto& table) { return table.setWhiteBalanceParameters; }),
                                   kFileVersion);
  });
}

}  // namespace setui::newer
