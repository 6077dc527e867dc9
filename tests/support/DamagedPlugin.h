// Copies of a settings plug-in's bundle whose main window's layout is
// damaged, for the rows of what a person is told and what the run answers
// then: a test puts the copy's folder first on the bundle search path.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
bool copyPluginWithDamagedLayout(const std::filesystem::path& bundles, const std::string& plugin, SInt16 mainWindowID,
                                 LayoutDamage damage, const std::filesystem::path& into);

// One byte of a pane's record in a layout: the record starts at the pane's
// ID (`at` 0), then come the pane's other fields and its class's own.
struct PaneByte {
  SInt16 layout;   // the PPob
  UInt32 paneID;   // the first object of that ID in it
  std::size_t at;  // from the start of its record
  UInt8 value;     // what the byte becomes
};

// Copies `plugin`'s bundle as above with bytes of panes' records changed.
// False (with a test failure) when there is no such pane.
bool copyPluginWithDamagedPane(const std::filesystem::path& bundles, const std::string& plugin,
                               const std::vector<PaneByte>& damage, const std::filesystem::path& into);

// Copies `plugin`'s bundle as above with its resource `type` `id` cut to
// half its length. False (with a test failure) when there is no such
// resource.
bool copyPluginWithResourceCutShort(const std::filesystem::path& bundles, const std::string& plugin, ResType type,
                                    SInt16 id, const std::filesystem::path& into);

// Copies `plugin`'s bundle as above with its resource `type` `id` changed
// by `change`. False (with a test failure) when there is no such resource.
bool copyPluginWithChangedResource(const std::filesystem::path& bundles, const std::string& plugin, ResType type,
                                   SInt16 id, const std::function<void(std::vector<UInt8>&)>& change,
                                   const std::filesystem::path& into);

// Copies `plugin`'s bundle as above with the byte at `offset` of its
// resource file (its container, index or data) changed to `value`.
bool copyPluginWithDamagedFile(const std::filesystem::path& bundles, const std::string& plugin, std::size_t offset,
                               UInt8 value, const std::filesystem::path& into);

}  // namespace testsupport
