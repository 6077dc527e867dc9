// Registers the small editor dialogs of setui_w12 and setui_r230, each over
// its record family of the running application's driver table.
#pragma once

#include "URegistrar.h"
#include "setui/common/RecordDriver.h"
#include "setui/newer/ColorMatrixDialog.h"
#include "setui/newer/DevelopParamDialog.h"
#include "setui/newer/JpegQualityDialog.h"

namespace setui::newer {

// `kOpeningMatrix`: the colour matrix each opening shows.
template <typename App, SInt32 kOpeningMatrix>
void RegisterEditorDialogs() {
  // Each factory reads its dialog from the stream and gives it a RecordDriver over
  // App::GetBoss()'s table; the two lambdas pick the get and set slots of that table.
  URegistrar::RegisterClass(CJpegQualityDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CJpegQualityDialog(stream, RecordDriverOf(
                                              App::GetBoss(), [](auto& table) { return table.getJpegQuality; },
                                              [](auto& table) { return table.setJpegQuality; }));
  });
  // Besides its driver, the colour-matrix dialog takes kOpeningMatrix, which is fixed per plug-in
  // at compile time.
  URegistrar::RegisterClass(CColorMatrixDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CColorMatrixDialog(stream,
                                  RecordDriverOf(
                                      App::GetBoss(), [](auto& table) { return table.getUserColorMatrix; },
                                      [](auto& table) { return table.setUserColorMatrix; }),
                                  kOpeningMatrix);
  });
  // The dialog creates its confirmation window from a PPob through LWindow::CreateWindow, so the
  // class must be registered before that stream can be read. It is registered without a driver.
  RegisterClass_(CColorMatrixConfirmation);
  URegistrar::RegisterClass(CDevelopParamDialog::class_ID, [](LStream* stream) -> LStreamable* {
    return new CDevelopParamDialog(stream, RecordDriverOf(
                                               App::GetBoss(), [](auto& table) { return table.getDevelopParamSetting; },
                                               [](auto& table) { return table.setDevelopParamSetting; }));
  });
  // The development-parameter confirmation is registered the same way; no JPEG-quality
  // confirmation is registered here.
  RegisterClass_(CDevelopParamConfirmation);
}

}  // namespace setui::newer
