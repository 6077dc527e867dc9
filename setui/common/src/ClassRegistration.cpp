#include "setui/common/ClassRegistration.h"

#include "LColorEraseAttachment.h"
#include "LDialogBox.h"
#include "LPane.h"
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
}

}  // namespace setui
