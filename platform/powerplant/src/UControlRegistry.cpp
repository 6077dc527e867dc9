#include "UControlRegistry.h"

#include "LControl.h"
#include "LEditText.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LStdControl.h"
#include "URegistrar.h"

namespace UControlRegistry {

void RegisterAMClasses() {
  RegisterClass_(LControl);
  RegisterClass_(LStdControl);
  RegisterClass_(LPushButton);
  RegisterClass_(LStaticText);
  RegisterClass_(LEditText);
  RegisterClass_(LPopupButton);
}

}  // namespace UControlRegistry
