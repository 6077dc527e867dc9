// What a dialog is behind its DialogRef: its window and its items.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "platform/resources/DialogTemplates.h"

namespace platform::dialogs {

// The icon an alert draws at its top left.
enum class AlertIcon { none, stop, caution, note };

struct Item {
  UInt8 type;  // with kItemDisabled
  Rect bounds;
  ControlRef control = nullptr;  // every item but user, icon and picture items
  SInt16 resourceID = 0;         // icon and picture items

  bool enabled() const { return (type & resources::kItemDisabled) == 0; }
  UInt8 kind() const { return UInt8(type & ~resources::kItemDisabled); }
};

struct Dialog {
  WindowRef window = nullptr;
  std::vector<Item> items;
  DialogItemIndex defaultItem = kStdOkItemIndex;
  DialogItemIndex cancelItem = 0;
  AlertIcon icon = AlertIcon::none;

  // nullptr for a number outside 1...items.size().
  Item* item(DialogItemIndex number);
  // The number of the item whose control this is, or 0.
  DialogItemIndex itemOf(ControlRef control) const;
};

Dialog* toDialog(DialogRef dialog);
DialogRef toDialogRef(Dialog* dialog);

// A visible or hidden dialog window in front of (or behind) the others, with
// the items of 'DITL' itemsID; nullptr when the list is missing or
// malformed or an item cannot be made.
Dialog* makeDialog(const Rect& bounds, SInt16 procID, ConstStr255Param title, bool visible, WindowRef behind,
                   SInt16 itemsID);
void disposeDialog(Dialog* dialog);

// The parameter texts of ParamText.
const std::array<std::string, 4>& parameterTexts();
// Sets a static or edit text item's text (a static text's carets replaced).
void setItemText(const Item& item, std::string_view text);

// Draws an alert's icon in its place.
void drawAlertIcon(const Dialog& dialog);

}  // namespace platform::dialogs
