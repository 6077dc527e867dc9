// Where things are in the file dialog on show, for a scripted user in tests.
#pragma once

#include <optional>
#include <string_view>

#include "MacTypes.h"

namespace platform::navigation {

// The controls of the file dialog have IDs of this signature: 1 the folder
// pop-up, 2 the list, 3 its scroll bar, 4 the name field (save), 5 the
// action button, 6 Cancel.
constexpr OSType kFileDialogSignature = FOUR_CHAR_CODE("Navi");
enum : SInt32 {
  kFileDialogPathID = 1,
  kFileDialogListID = 2,
  kFileDialogScrollBarID = 3,
  kFileDialogNameID = 4,
  kFileDialogActionID = 5,
  kFileDialogCancelID = 6,
};

// The middle of the list row showing the item with that name (global), or
// nullopt when no file dialog shows or the row is not in view.
std::optional<Point> shownEntryPoint(std::string_view name);

}  // namespace platform::navigation
