// Copies of a settings plug-in's bundle whose main window's layout is
// damaged, for the rows of what a person is told and what the run answers
// then: a test puts the copy's folder first on the bundle search path.
#pragma once

#include <filesystem>
#include <string>

#include "MacTypes.h"

namespace testsupport {

enum class LayoutDamage {
  kPanelNamesItsWindow,  // the window's multi-panel view shows the window's own layout
  kPanelCycle,           // its first panel names a layout whose panel names it back
  kCutShort,             // the layout ends half-way
};

// Copies `plugin`'s bundle ("setui_w12") from `bundles` into `into`, its main
// window's layout `mainWindowID` damaged as `damage` says. False (with a
// test failure) when the copy cannot be made or the layout has no
// multi-panel view to damage.
bool copyPluginWithDamagedLayout(const std::filesystem::path& bundles, const std::string& plugin,
                                 SInt16 mainWindowID, LayoutDamage damage, const std::filesystem::path& into);

}  // namespace testsupport
