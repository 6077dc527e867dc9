/*
 * Registers the framework's pane, view, window and attachment classes and the AM control classes,
 * so that their stream constructors can build them from resources; this must run before any such
 * window is created.
 */
#include "setui/common/ClassRegistration.h"

#include "LColorEraseAttachment.h"
#include "LDialogBox.h"
#include "LEditField.h"
#include "LPane.h"
#include "LStdPopupMenu.h"
#include "LView.h"
#include "LWindow.h"
#include "UControlRegistry.h"
#include "URegistrar.h"

namespace setui {

void RegisterFrameworkClasses() {
  RegisterClass_(LDialogBox);
  RegisterClass_(LWindow);
  RegisterClass_(LView);
  RegisterClass_(LColorEraseAttachment);
  RegisterClass_(LPane);
  UControlRegistry::RegisterAMClasses();
  RegisterClass_(LEditField);
  RegisterClass_(LStdPopupMenu);
}

}  // namespace setui
