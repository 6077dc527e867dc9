// What the development-parameter dialog does with each item the user hits.
#pragma once

#include "Dialogs.h"

namespace camlink {

// Acts on `item`; false when the dialog is to end.
Boolean DoCameraParamDialogItem(DialogRef dlog, DialogItemIndex item);

// Adds a tab for set `set` in ascending set order and selects it.
void InsertSetTab(DialogRef dlog, SInt16 set);

}  // namespace camlink
