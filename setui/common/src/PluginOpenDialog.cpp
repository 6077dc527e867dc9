/*
 * Shows the plug-ins' Navigation Services open and save dialogs, each starting at the file last
 * chosen and remembering a new choice only when the user confirms it. ShowsInOpenDialog is the
 * body of an open-dialog filter: it hides only files whose type differs and whose name lacks the
 * wanted extension.
 */
#include "setui/common/PluginOpenDialog.h"

#include <algorithm>
#include <cctype>

#include "LFileChooser.h"
#include "LFileDesignator.h"
#include "LFileTypeList.h"

namespace setui {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form answers false for strings of different lengths before any character is
  // compared.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Starts `dialog` at the remembered file when it still exists, else in the
// default folder when there is one.
void StartAtRemembered(UNavServicesDialogs::LNavServicesDialog& dialog, const RememberedFile& remembered) {
  FSSpec start{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  // FSMakeFSSpec succeeds only while the remembered file still exists, so a file that has gone
  // falls back to the default folder.
  if (remembered.known &&
      FSMakeFSSpec(remembered.file.vRefNum, remembered.file.parID, remembered.file.name, &start) == noErr) {
    dialog.SetDefaultLocation(start, true);
  } else if (HGetVol(nullptr, &volume, &folder) == noErr) {
    // The default volume and folder, with an empty name.
    start = {volume, folder, {0}};
    dialog.SetDefaultLocation(start, false);
  }
}

}  // namespace

bool ShowsInOpenDialog(const AEDesc* item, const void* info, NavFilterModes mode, OSType type,
                       std::string_view extension) {
  // Items listed in other filtering modes, non-file descriptors and folders are always shown.
  if (mode != kNavFilteringBrowserList && mode != kNavFilteringFavorites && mode != kNavFilteringRecents) return true;
  if (item == nullptr || item->descriptorType != typeFSS || info == nullptr) return true;
  const auto* about = static_cast<const NavFileOrFolderInfo*>(info);
  if (about->isFolder) return true;
  if (about->fileAndFolder.fileInfo.finderInfo.fdType == type) return true;
  FSSpec spec{};
  if (AEGetDescDataSize(item) != Size(sizeof spec) || AEGetDescData(item, &spec, sizeof spec) != noErr) return false;
  // The Pascal name's length byte, capped at 63 characters, bounds the view.
  std::string_view name(reinterpret_cast<const char*>(spec.name + 1), std::min<std::size_t>(spec.name[0], 63));
  std::size_t period = name.rfind('.');
  // Shown only with a period and a matching extension, case aside: 'Curve.TCD' against 'tcd' is
  // shown, 'Curve' and 'Curve.' are not.
  return period != std::string_view::npos && EqualIgnoringCase(name.substr(period + 1), extension);
}

std::optional<FSSpec> AskOpenFile(RememberedFile& remembered, NavObjectFilterProcPtr filter) {
  UNavServicesDialogs::LFileChooser chooser;
  // One file only, with no preview pane.
  chooser.GetDialogOptions()->dialogOptionFlags &= ~(kNavAllowPreviews | kNavAllowMultipleFiles);
  StartAtRemembered(chooser, remembered);
  chooser.SetObjectFilterProc(filter);
  if (!chooser.AskOpenFile(LFileTypeList())) return std::nullopt;
  FSSpec chosen{};
  chooser.GetFileSpec(1, chosen);
  remembered = {true, chosen};
  return chosen;
}

std::optional<FSSpec> AskSaveFile(RememberedFile& remembered, ConstStr255Param prompt, OSType type, OSType creator,
                                  ConstStr255Param defaultName) {
  UNavServicesDialogs::LFileDesignator designator;
  NavDialogOptions* options = designator.GetDialogOptions();
  options->dialogOptionFlags = kNavNoTypePopup;
  // The prompt is a Pascal string, so its length byte plus that many characters are copied.
  if (prompt != nullptr) std::copy(prompt, prompt + prompt[0] + 1, options->message);
  designator.SetFileType(type);
  designator.SetFileCreator(creator);
  StartAtRemembered(designator, remembered);
  if (!designator.AskDesignateFile(defaultName)) return std::nullopt;
  FSSpec named{};
  designator.GetFileSpec(named);
  remembered = {true, named};
  return named;
}

}  // namespace setui
