// What the newer plug-ins (setui_w12, setui_r230, setui_r250) share: result
// words with the flag, the result value in the application, main window 500,
// the newer alerts, the shared widgets (the text column only where the
// plug-in's windows have one). Each plug-in adds its kBundleIdentifier.
#pragma once

#include "URegistrar.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/common/ResultSlots.h"
#include "setui/common/ResultWords.h"
#include "setui/newer/RcStaticText.h"

namespace setui::newer {

template <typename TableT, typename ErrorAlert, bool kHasTextColumn = true>
struct PluginTraits : MemberResult, ErrorAlert {
  using Table = TableT;
  using Words = FlaggedWords;
  using Alerts = NewerAlerts;
  static constexpr bool kInitializesToolbox = false;
  static constexpr ResIDT kMainWindowID = 500;
  static void RegisterClasses() {
    RegisterFrameworkClasses();
    RegisterClass_(OrvaEditText);
    RegisterClass_(C_RcStaticText);
    if constexpr (kHasTextColumn) RegisterClass_(COrvaTextColumn);
  }
};

}  // namespace setui::newer
