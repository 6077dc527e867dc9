// setui_r220: the older plug-in with result words like the newer ones.
#pragma once

#include "BundleIdentifiers.h"
#include "CR220CameraWin.h"
#include "R220WhiteBalanceWin.h"
#include "setui/common/PluginApplication.h"
#include "setui/common/ResultSlots.h"
#include "setui/common/ResultWords.h"
#include "setui/common/RecordDriver.h"
#include "setui/older/WindowDriver.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R220ParamWin.h"
#include "setui/older/R220PersonalFncWin.h"
#include "setui/older/ToneCurveWindowClass.h"

namespace setui::r220 {

// The result is held by the application (MemberResult), and the communication-error alert is shown
// through OlderAlerts as the run ends.
struct Traits : older::PluginTraits, MemberResult, CommunicationErrorAlert<OlderAlerts> {
  static constexpr const char* kBundleIdentifier = camlink::kSetuiR220BundleIdentifier;
  using Words = FlaggedWords;
  // Unlike setui_r210, this plug-in does not initialize the toolbox itself.
  static constexpr bool kInitializesToolbox = false;
  // PPob 500, the CR220CameraWin dialog box.
  static constexpr ResIDT kMainWindowID = 500;
  static void RegisterClasses();
  // The running application's development-parameter slots and result.
  static RecordDriver ParamDriverOfRun();
};
using CR220CameraApp = PluginApplication<Traits>;

inline void Traits::RegisterClasses() {
  // The shared classes are registered first, then this plug-in's two windows, the tone-curve
  // window and the personal-function and parameter windows.
  PluginTraits::RegisterClasses();
  RegisterClass_(CR220CameraWin);
  RegisterClass_(CR220WhiteBalanceWin);
  older::RegisterToneCurveWindow<CR220CameraApp, older::CR220ToneCurveWin>();
  // The personal-function window reaches the camera through the running application's table and
  // stores its failures as the application's result.
  RegisterR220PersonalFncWin<older::WindowDriverOf<CR220CameraApp>>();
  RegisterR220ParamWindows<ParamDriverOfRun>();
}

inline RecordDriver Traits::ParamDriverOfRun() {
  // The two lambdas pick the development-parameter getter and setter out of the running
  // application's table.
  return RecordDriverOf(
      CR220CameraApp::GetBoss(), [](auto& table) { return table.getDevelopParamSetting; },
      [](auto& table) { return table.setDevelopParamSetting; });
}
using COrvaDialog = setui::COrvaDialog<OlderAlerts>;

}  // namespace setui::r220
