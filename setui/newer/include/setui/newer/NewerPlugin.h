// What the newer plug-ins (setui_w12, setui_r230, setui_r250) share: result
// words with the flag, the result value in the application, main window 500,
// the newer alerts. Each plug-in adds its kBundleIdentifier.
#pragma once

#include "setui/common/ClassRegistration.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/ResultSlots.h"
#include "setui/common/ResultWords.h"

namespace setui {

template <typename TableT, typename ErrorAlert>
struct NewerPluginTraits : MemberResult, ErrorAlert {
  using Table = TableT;
  using Words = FlaggedWords;
  static constexpr bool kInitializesToolbox = false;
  static constexpr ResIDT kMainWindowID = 500;
  static void RegisterClasses() { RegisterFrameworkClasses(); }
};

}  // namespace setui
