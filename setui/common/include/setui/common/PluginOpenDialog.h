// The plug-ins' open and save dialogs for their files. The open dialog: no previews, one file, starting
// at the file last chosen in the same dialog when it still exists, else in
// the default folder, else wherever the dialog starts by itself; its filter
// shows folders and files of the given Finder type or with the extension.
#pragma once

#include <optional>
#include <string_view>

#include "AppleEvents.h"
#include "Files.h"
#include "Navigation.h"

namespace setui {

// The file last chosen in one of the plug-in's open dialogs.
struct RememberedFile {
  bool known = false;
  FSSpec file{};
};

// What a filter of the open dialog answers for `item`: hidden only when it
// is a file in the browser list, favourites or recent items whose type is
// not `type` and whose name after its last period is not `extension`
// (compared ignoring case; a name without a period has none).
bool ShowsInOpenDialog(const AEDesc* item, const void* info, NavFilterModes mode, OSType type,
                       std::string_view extension);

// Asks for one file with `filter`; the file chosen is remembered (also when
// it then cannot be read). None when the person cancels.
std::optional<FSSpec> AskOpenFile(RememberedFile& remembered, NavObjectFilterProcPtr filter);

// The save dialog for a file of `type` and `creator` with `prompt` above its
// list (NULL: none; no type pop-up) and `defaultName` in its name field
// (NULL: the dialog's own), starting as the open dialog does; the file
// named is remembered. None when the person cancels. The caller writes the
// file.
std::optional<FSSpec> AskSaveFile(RememberedFile& remembered, ConstStr255Param prompt, OSType type, OSType creator,
                                  ConstStr255Param defaultName = nullptr);

}  // namespace setui
