#include "setui/common/OrvaDialog.h"

namespace setui {

void PutAlertText(LWindow* dialog, PaneIDT paneID, ConstStringPtr text) {
  if (LPane* pane = dialog->FindPaneByID(paneID)) pane->SetDescriptor(text);
}

}  // namespace setui
