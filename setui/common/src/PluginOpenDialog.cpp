#include "setui/common/PluginOpenDialog.h"

#include <algorithm>
#include <cctype>

#include "LFileChooser.h"
#include "LFileTypeList.h"

namespace setui {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool ShowsInOpenDialog(const AEDesc* item, const void* info, NavFilterModes mode, OSType type,
                       std::string_view extension) {
  if (mode != kNavFilteringBrowserList && mode != kNavFilteringFavorites && mode != kNavFilteringRecents) return true;
  if (item == nullptr || item->descriptorType != typeFSS || info == nullptr) return true;
  const auto* about = static_cast<const NavFileOrFolderInfo*>(info);
  if (about->isFolder) return true;
  if (about->fileAndFolder.fileInfo.finderInfo.fdType == type) return true;
  FSSpec spec{};
  if (AEGetDescDataSize(item) != Size(sizeof spec) || AEGetDescData(item, &spec, sizeof spec) != noErr) return false;
  std::string_view name(reinterpret_cast<const char*>(spec.name + 1), std::min<std::size_t>(spec.name[0], 63));
  std::size_t period = name.rfind('.');
  return period != std::string_view::npos && EqualIgnoringCase(name.substr(period + 1), extension);
}

std::optional<FSSpec> AskOpenFile(RememberedFile& remembered, NavObjectFilterProcPtr filter) {
  UNavServicesDialogs::LFileChooser chooser;
  chooser.GetDialogOptions()->dialogOptionFlags &= ~(kNavAllowPreviews | kNavAllowMultipleFiles);
  FSSpec start{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  if (remembered.known &&
      FSMakeFSSpec(remembered.file.vRefNum, remembered.file.parID, remembered.file.name, &start) == noErr) {
    chooser.SetDefaultLocation(start, true);
  } else if (HGetVol(nullptr, &volume, &folder) == noErr) {
    start = {volume, folder, {0}};
    chooser.SetDefaultLocation(start, false);
  }
  chooser.SetObjectFilterProc(filter);
  if (!chooser.AskOpenFile(LFileTypeList())) return std::nullopt;
  FSSpec chosen{};
  chooser.GetFileSpec(1, chosen);
  remembered = {true, chosen};
  return chosen;
}

}  // namespace setui
