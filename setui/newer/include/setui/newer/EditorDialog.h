// What the newer plug-ins' small editor dialogs (JPEG quality, colour
// matrix, development parameters) share: the driver record family they read
// and write, the run ending with a status, and their two alerts.
#pragma once

#include "LDialogBox.h"
#include "LException.h"
#include "UDesktop.h"
#include "setui/common/RecordDriver.h"

namespace setui::newer {

// The status of a dialog built without a driver table.
inline constexpr UInt32 kStatusNoDriverTable = 98;

class CEditorDialog : public LDialogBox {
 public:
  // LDialogBox's record. Without a driver table the run ends with 98.
  CEditorDialog(LStream* stream, RecordDriver driver);

  // Stores the result and sends the quit command up the commander chain.
  void CommunicationError(UInt32 result);
  // Alert 131 with STR# 300 item 24: the camera or the controls hold a
  // value out of range.
  void ShowInvalidParameter();
  // Alert 132 with STR# 300 item 7; true when the user lets the changes go.
  bool ConfirmDiscardChanges();

 protected:
  // The driver's get or set call of `size` bytes; 98 without a table.
  UInt32 GetRecord(UInt32 size, void* record) const;
  UInt32 SetRecord(UInt32 size, void* record) const;

  // The dialog's confirmation window from `ppob`, hidden, with this dialog
  // as its super commander (so deleted with it at the latest); 'nilP' when
  // it is of another class.
  template <typename Confirmation>
  Confirmation* CreateConfirmation(ResIDT ppob) {
    LWindow* window = LWindow::CreateWindow(ppob, this);
    auto* confirmation = dynamic_cast<Confirmation*>(window);
    if (confirmation == nullptr) {
      delete window;
      Throw_(err_NilPointer);
    }
    return confirmation;
  }
  // Set: not yet confirmed, the confirmation is filled and shown; confirmed,
  // `write` writes. A failure ends the run; its status, else 0.
  template <typename Confirmation, typename Write>
  UInt32 ConfirmThenWrite(Confirmation& confirmation, Write write) {
    UInt32 status = confirmation.CheckOK() ? write() : confirmation.InitializeData();
    if (status != 0) {
      CommunicationError(status);
    } else if (!confirmation.CheckOK()) {
      confirmation.Show();
      UDesktop::SelectDeskWindow(&confirmation);
    }
    return status;
  }

 private:
  RecordDriver mDriver;
};

}  // namespace setui::newer
