// Reading back what the user interface shows: the front window, the texts
// and values of a dialog's items, the text of the front alert.
#pragma once

#include <string>

#include "Dialogs.h"

namespace testsupport {

// The front window's title.
std::string frontWindowTitle();
// The text of a static or edit text item, or a button's title.
std::string itemText(DialogRef dialog, short item);
// The value of the item's control (0 for items without one).
SInt32 itemValue(DialogRef dialog, short item);
// The hilite state of the item's control.
ControlPartCode itemHilite(DialogRef dialog, short item);
// The texts of every static text item of the front dialog, joined by new
// lines: what an alert says.
std::string frontDialogText();

}  // namespace testsupport
