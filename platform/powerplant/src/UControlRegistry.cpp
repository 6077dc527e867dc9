#include "UControlRegistry.h"

#include "LClock.h"
#include "LControl.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LStdControl.h"
#include "LTabsControl.h"
#include "URegistrar.h"

namespace UControlRegistry {

void RegisterAMClasses() {
  RegisterClass_(LControl);
  RegisterClass_(LStdControl);
  RegisterClass_(LPushButton);
  RegisterClass_(LStaticText);
  RegisterClass_(LClock);
  RegisterClass_(LTabsControl);
}

}  // namespace UControlRegistry
