// setui_r220: the older plug-in with result words like the newer ones.
#pragma once

#include "BundleIdentifiers.h"
#include "CR220CameraWin.h"
#include "setui/common/PluginApplication.h"
#include "setui/common/ResultSlots.h"
#include "setui/common/ResultWords.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/ToneCurveWindowClass.h"

namespace setui::r220 {

struct Traits : older::PluginTraits, MemberResult, CommunicationErrorAlert<OlderAlerts> {
  static constexpr const char* kBundleIdentifier = camlink::kSetuiR220BundleIdentifier;
  using Words = FlaggedWords;
  static constexpr bool kInitializesToolbox = false;
  static constexpr ResIDT kMainWindowID = 500;
  static void RegisterClasses() {
    PluginTraits::RegisterClasses();
    RegisterClass_(CR220CameraWin);
    older::RegisterToneCurveWindow<PluginApplication<Traits>, older::CR220ToneCurveWin>();
  }
};
using CR220CameraApp = PluginApplication<Traits>;
using COrvaDialog = setui::COrvaDialog<OlderAlerts>;

}  // namespace setui::r220
