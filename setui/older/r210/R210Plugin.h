// setui_r210: the older plug-in whose result is the exported global
// gCameraIdleResult, answered as it is; its windows show their own alerts.
#pragma once

#include "BundleIdentifiers.h"
#include "CR210Win.h"
#include "WhiteBalanceWin.h"
#include "setui/common/PluginApplication.h"
#include "setui/common/ResultSlots.h"
#include "setui/common/ResultWords.h"
#include "setui/older/WindowDriver.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R210DevelopmentParamWin.h"
#include "setui/older/R210PersonalFncWin.h"
#include "setui/older/ToneCurveWindowClass.h"

extern "C" UInt32 gCameraIdleResult;

namespace setui::r210 {

struct Traits : older::PluginTraits, GlobalResult<gCameraIdleResult>, NoErrorAlert {
  static constexpr const char* kBundleIdentifier = camlink::kSetuiR210BundleIdentifier;
  using Words = PlainWords;
  static constexpr bool kInitializesToolbox = true;
  static constexpr ResIDT kMainWindowID = 1000;
  static void RegisterClasses() {
    PluginTraits::RegisterClasses();
    RegisterClass_(CR210Win);
    RegisterClass_(CWhiteBalanceWin);
    older::RegisterToneCurveWindow<PluginApplication<Traits>, older::CUsrGammaTableWin>();
    RegisterPersonalFncWin<PersonalFncDriverOfRun>();
    RegisterDevelopmentParamWindows<older::WindowDriverOf<PluginApplication<Traits>>>();
  }
  // The running application's table; a failed call's status is the run's.
  static PersonalFncDriver PersonalFncDriverOfRun();
};
using CR210App = PluginApplication<Traits>;

inline PersonalFncDriver Traits::PersonalFncDriverOfRun() {
  CR210App* app = CR210App::GetBoss();
  return {app ? app->GetTable() : nullptr, [](UInt32 result) { gCameraIdleResult = result; }};
}
using COrvaDialog = setui::COrvaDialog<OlderAlerts>;

}  // namespace setui::r210
