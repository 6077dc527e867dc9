// Registers the small editor dialogs of setui_w12 and setui_r230, each over
// its record family of the running application's driver table.
#pragma once

#include "URegistrar.h"
#include "setui/common/NewerJpegQualityDialog.h"
#include "setui/newer/RecordDriverOf.h"

namespace setui::newer {

template <typename App>
void RegisterEditorDialogs() {
  URegistrar::RegisterClass(CJpegQualityDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CJpegQualityDialog(
        stream, RecordDriverOf(
                    App::GetBoss(), [](auto& table) { return table.getJpegQuality; },
                    [](auto& table) { return table.setJpegQuality; }));
  });
}

}  // namespace setui::newer
