// Registers an older plug-in's tone-curve window under 'UGmt': the window
// reaches the camera through the running application's table and stores
// the run's result in it.
#pragma once

#include "LPageController.h"
#include "URegistrar.h"
#include "setui/common/ToneCurveDriver.h"
#include "setui/older/R220ToneCurveWin.h"
#include "setui/older/UsrGammaTableWin.h"

namespace setui::older {

// Window is CUsrGammaTableWin (setui_r210) or CR220ToneCurveWin (setui_r220).
template <typename App, typename Window>
void RegisterToneCurveWindow() {
  RegisterClass_(LPageController);
  URegistrar::RegisterClass(Window::class_ID, [](LStream* stream) -> LStreamable* {
    return new Window(stream, ToneCurveDriverOf(App::GetBoss()));
  });
}

}  // namespace setui::older
