// setui_w12: the dsbaseAPI plug-in with a camera object.
#pragma once

#include "BundleIdentifiers.h"
#include "DriverTables.h"
#include "setui/common/PluginApplication.h"
#include "setui/newer/NewerPlugin.h"

namespace setui::w12 {

// The plug-in's own window classes (its main dialog).
void RegisterWindowClasses();

struct Traits : NewerPluginTraits<camlink::dsbaseAPI, CommunicationErrorAlert<NewerAlerts>> {
  static void RegisterClasses() {
    NewerPluginTraits::RegisterClasses();
    RegisterWindowClasses();
  }
  static constexpr const char* kBundleIdentifier = camlink::kSetuiW12BundleIdentifier;
};
using CSettingUIApp = PluginApplication<Traits>;
using COrvaDialog = setui::COrvaDialog<NewerAlerts>;

}  // namespace setui::w12
