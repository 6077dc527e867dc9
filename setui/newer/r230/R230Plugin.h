// setui_r230: the newer plug-in on the table without a camera object.
#pragma once

#include "BundleIdentifiers.h"
#include "DriverTables.h"
#include "setui/common/PluginApplication.h"
#include "setui/newer/NewerPlugin.h"

namespace setui::r230 {

// The plug-in's own window classes (its main dialog).
void RegisterWindowClasses();

struct Traits : NewerPluginTraits<camlink::dsEXPBASEAPI_FUNCTBL, CommunicationErrorAlert<NewerAlerts>> {
  static void RegisterClasses() {
    NewerPluginTraits::RegisterClasses();
    RegisterWindowClasses();
  }
  static constexpr const char* kBundleIdentifier = camlink::kSetuiR230BundleIdentifier;
};
using CR230CameraApp = PluginApplication<Traits>;
using COrvaDialog = setui::COrvaDialog<NewerAlerts>;

}  // namespace setui::r230
