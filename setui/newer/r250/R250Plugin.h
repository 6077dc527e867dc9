// setui_r250: the dsbaseAPI plug-in whose failures keep their low 16 bits.
#pragma once

#include "BundleIdentifiers.h"
#include "DriverTables.h"
#include "setui/common/PluginApplication.h"
#include "setui/newer/PluginTraits.h"

namespace setui::r250 {

// The plug-in's own window classes (its one settings dialog).
void RegisterWindowClasses();

struct Traits : newer::PluginTraits<camlink::dsbaseAPI, R250ErrorAlert, false> {
  static void RegisterClasses() {
    PluginTraits::RegisterClasses();
    RegisterWindowClasses();
  }
  static constexpr const char* kBundleIdentifier = camlink::kSetuiR250BundleIdentifier;
};
using CSettingUIApp = PluginApplication<Traits>;
using COrvaDialog = setui::COrvaDialog<NewerAlerts>;

}  // namespace setui::r250
